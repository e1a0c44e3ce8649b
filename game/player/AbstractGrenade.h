#pragma once

#include <span>

#include "engine/core/math/Vector3.h"
#include "engine/core/object/Ref.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/sched/Routine.h"
#include "game/framework/core/Base.h"

namespace eng {
class AudioSource;
class Collider;
class ParticleSystem;
}  // namespace eng

namespace Kelvane {

/// A hand grenade: a fuse that runs from the moment it is taken into the hand, a flight as a
/// physics body once thrown, and an explosion whose effect on what it reaches each kind defines.
class AbstractGrenade : public Zorvik::Core::Base {
public:
    /// Fuse time, seconds.
    float delay = 5;
    float explosionRadius = 5;
    /// Strength of the push on rigid bodies within the radius.
    float explosionForce = 1000;
    /// Child effect and sound played where the grenade explodes; either may be empty.
    eng::Ref<eng::ParticleSystem> explosionParticle;
    eng::Ref<eng::AudioSource> explosionSound;

    /// Seconds left on the fuse.
    float CurrentDelay() const { return currentDelay; }
    bool IsInHand() const { return isInHand; }

    /// Takes the grenade into the hand where it stands now: it keeps that local pose, its body turns
    /// kinematic and its colliders off (the holder's controller would trip on it), and the fuse starts.
    void OnReady();
    /// Lets go of the grenade: a free dynamic body of the scene moving at `velocity`.
    void Throw(const eng::Vector3& velocity);

    static void Reflect(eng::TypeBuilder<AbstractGrenade>& type);

protected:
    void FixedUpdate() override;
    /// What the explosion does to the colliders found within its radius.
    virtual void AbstractImpact(std::span<eng::Collider* const> colliders) = 0;

    float currentDelay = 0;
    bool isInHand = false;
    eng::Vector3 localPos;
    eng::Vector3 localRot;

private:
    eng::Routine Fuse();
    void Explode();
    void SetCollidersEnabled(bool enabled);
};

}  // namespace Kelvane
