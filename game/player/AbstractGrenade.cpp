/*
 * Holds a grenade in place until Throw and explodes it when its fuse ends. OnReady starts the fuse
 * while the grenade is still held, so time in the hand counts against the delay, and the explosion
 * comes even if Throw is not called. Until the throw the body is kinematic, the colliders are off
 * and FixedUpdate restores the stored local pose; Throw ends all three.
 */
#include "game/player/AbstractGrenade.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/Time.h"
#include "engine/core/world/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace Kelvane {

void AbstractGrenade::Reflect(eng::TypeBuilder<AbstractGrenade>& type) {
    type.Field<&AbstractGrenade::delay>("delay")
        .Field<&AbstractGrenade::explosionRadius>("explosionRadius")
        .Field<&AbstractGrenade::explosionForce>("explosionForce")
        .Field<&AbstractGrenade::explosionParticle>("explosionParticle")
        .Field<&AbstractGrenade::explosionSound>("explosionSound");
}

void AbstractGrenade::OnReady() {
    isInHand = true;
    localPos = transform().localPosition();
    localRot = transform().localEulerAngles();
    transform().SetLocalPosition(localPos);
    transform().SetLocalEulerAngles(localRot);
    if (auto* body = GetComponent<eng::Rigidbody>())
        body->SetIsKinematic(true);
    SetCollidersEnabled(false);
    StartRoutine(Fuse());
}

void AbstractGrenade::Throw(const eng::Vector3& velocity) {
    isInHand = false;
    transform().SetParent(nullptr);
    SetCollidersEnabled(true);
    if (auto* body = GetComponent<eng::Rigidbody>()) {
        // Comes before the velocity, because a kinematic body is not driven by one.
        body->SetIsKinematic(false);
        body->SetVelocity(velocity);
    }
}

void AbstractGrenade::FixedUpdate() {
    if (!isInHand)
        return;
    transform().SetLocalPosition(localPos);
    transform().SetLocalEulerAngles(localRot);
}

eng::Routine AbstractGrenade::Fuse() {
    currentDelay = delay;
    // With a delay of 1 and frames of 0.5 s, the first pass leaves 0.5, the second 0, and the
    // explosion follows after two waits. A delay of 0 or less skips the loop.
    while (currentDelay > 0) {
        currentDelay -= eng::Time::deltaTime();
        co_await eng::NextFrame();
    }
    Explode();
}

void AbstractGrenade::Explode() {
    if (eng::ParticleSystem* effect = explosionParticle.Get()) {
        // Detached first, since as a child the effect would be destroyed with the grenade before
        // it had played out; the sound below is treated the same way.
        effect->transform().SetParent(nullptr);
        effect->Play();
        eng::Destroy(effect->gameObject(), effect->duration());
    }
    if (eng::AudioSource* sound = explosionSound.Get()) {
        sound->transform().SetParent(nullptr);
        sound->Play();
        // Without a clip there is nothing to wait for, so the delay is 0.
        eng::Destroy(sound->gameObject(), sound->clip() ? sound->clip()->length() : 0.0f);
    }
    const eng::Vector3 centre = transform().position();
    // The query's list is reused by the next query, and the impacts may query.
    const std::vector<eng::Collider*> found = eng::Physics::OverlapSphere(centre, explosionRadius);
    for (eng::Collider* collider : found)
        if (auto* body = collider->GetComponent<eng::Rigidbody>())
            body->AddExplosionForce(explosionForce, centre, explosionRadius);
    // Runs before the grenade is destroyed and gets the same colliders that the blast was applied
    // to, including those without a body.
    AbstractImpact(found);
    eng::Destroy(gameObject());
}

void AbstractGrenade::SetCollidersEnabled(bool enabled) {
    for (eng::Collider* collider : gameObject().GetComponentsInChildren<eng::Collider>(true))
        collider->SetEnabled(enabled);
}

}  // namespace Kelvane
