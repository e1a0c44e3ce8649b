/*
 * Runs a grenade throw in stages set off by requests and animation clips. The start request puts a
 * copy of the template into the hand and raises _isThrowingGrenade, the finish request plays the
 * throwing clip, and that clip calls GrenadeStartFlying to launch the grenade held in
 * _currentGrenade. The flag stays up until the clip calls GrenadeThrown, and meanwhile it blocks a
 * second throw, reloading and weapon swaps.
 */
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/render/Camera.h"
#include "game/framework/events/Events.h"
#include "game/player/AbstractGrenade.h"
#include "game/player/PlayerBehaviour.h"

namespace Kelvane {

using Zorvik::Events;

eng::Vector3 PlayerBehaviour::GetGreandeVelocity() const {
    const eng::Camera* camera = eng::Camera::main();
    const eng::Vector3 forward = camera ? camera->transform().forward() : transform().forward();
    // A level camera looking along +z gives (0, 7, 10).
    return forward * 10 + eng::Vector3{0, 7, 0};
}

void PlayerBehaviour::OnGrenadeStartThrowRequest() {
    GrenadeStartThrow();
}

void PlayerBehaviour::OnGrenadeFinishThrowRequest() {
    GrenadeFinishThrow();
}

void PlayerBehaviour::GrenadeStartThrow() {
    const eng::GameObject* original = grenadeSettings.GrenadeTemplate.Get();
    if (!_isAlive || !original || _isThrowingGrenade || _isReloading || _isDrivingVehicle)
        return;
    // The scope is closed first, as the hand is about to leave the weapon.
    if (_isAiming)
        DeactivateAiming();
    SetAnimatorTrigger(animationsParameters.standGrenadeTrigger);
    _isThrowingGrenade = true;
    const eng::Transform* start = grenadeSettings.GrenadePosition.Get();
    const eng::Vector3 position = start ? start->position() : transform().position();
    const eng::Quaternion rotation = start ? start->rotation() : transform().rotation();
    eng::GameObject& grenade =
        eng::Instantiate(*original, position, rotation, grenadeSettings.GrenadeArmParent.Get());
    _currentGrenade = &grenade;
    if (auto* component = grenade.GetComponent<AbstractGrenade>())
        component->OnReady();
    Events::PlayerStartGrenadeThrow.Call();
}

void PlayerBehaviour::GrenadeFinishThrow() {
    // Ignores a finish request whose start was refused, so the throwing clip can't play without a
    // grenade.
    if (_isThrowingGrenade)
        SetAnimatorTrigger(animationsParameters.standThrowGrenadeTrigger);
}

void PlayerBehaviour::GrenadeStartFlying() {
    if (eng::GameObject* grenade = _currentGrenade.Get())
        if (auto* component = grenade->GetComponent<AbstractGrenade>())
            component->Throw(GetGreandeVelocity());
    Events::PlayerFinishGreandeThrow.Call();
}

}  // namespace Kelvane
