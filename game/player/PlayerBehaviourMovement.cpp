/*
 * Moves the player's character controller and keeps the animator in step with it. UpdateWalk
 * smooths the input into _forward and _strafe, UpdateRun derives the running flag from it, and
 * UpdateMovement turns both into a horizontal move, while UpdateGravity makes a separate vertical
 * one. The grounded flag from UpdateGroundCheck chooses between ground and air behaviour in both
 * moves. Jumping and crouching come from requests that change flags which these steps read on
 * later frames.
 */
#include "engine/anim/Animator.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/world/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/framework/events/Events.h"
#include "game/player/InputController.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeapon.h"

namespace Kelvane {

using Zorvik::Events;

void PlayerBehaviour::UpdateGroundCheck() {
    eng::CharacterController* controller = _characterController.Get();
    if (!controller)
        return;
    const eng::Vector3 origin = transform().position() + transform().up();
    // The sphere starts inside the player's own capsule, which a cast never reports; leaving the
    // player's layer out spares the physics the costly overlap test that tells it so.
    const eng::LayerMask ground{eng::Physics::DefaultRaycastLayers.value & ~(1u << gameObject().layer())};
    // The reach follows the controller's height, so it shrinks while crouching: 0.72 units at a
    // height of 1.2, measured from one unit above the player's position.
    _isGrounded = eng::Physics::SphereCast(origin, controller->radius(), eng::Vector3::down, nullptr,
                                           0.6f * controller->height(), ground);
    SetAnimatorBool(animationsParameters.groundedBool, _isGrounded);
}

void PlayerBehaviour::UpdateWalk() {
    // Input is eased instead of copied: at 0.02 s a frame the step is 0.3, so full input takes
    // four frames (0.3, 0.6, 0.9, 1).
    const float step = _movementLerpSpeed * eng::Time::deltaTime();
    _forward = eng::Mathf::MoveTowards(_forward, InputController::VerticalMovement(), step);
    _strafe = eng::Mathf::MoveTowards(_strafe, InputController::HorizontalMovement(), step);
    SetAnimatorFloat(animationsParameters.verticalMovementFloat, _forward);
    SetAnimatorFloat(animationsParameters.horizontalMovementFloat, _strafe);
}

void PlayerBehaviour::UpdateRun() {
    // With a weapon in hand only forward motion can become a run, judged by the smoothed value;
    // unarmed, the direction doesn't matter.
    _isRunning = InputController::IsRun() && (_isUnarmedMode || _forward > 0.3f) && !_isReloading &&
                 !_isThrowingGrenade && !_isFire && !_isJumping && !_isCrouching && !_isAiming;
    SetAnimatorBool(animationsParameters.runBool, _isRunning);
}

void PlayerBehaviour::UpdateGravity() {
    const float dt = eng::Time::deltaTime();
    if (!_isGrounded) {
        // Marks the first airborne frame, so a fall starts at 1.2 and not at the 50 used on the
        // ground. After one second in the air the speed is about 11.
        if (!_resetGravity) {
            _resetGravity = true;
            _gravity = _resetGravityValue;
        }
        _gravity += _gravityModifier * dt;
    } else {
        _resetGravity = false;
        _gravity = _baseGravity;
    }
    // The jump speed replaces gravity while the impulse lasts, but _gravity keeps growing once the
    // player is off the ground, so the descent begins at the speed gathered so far.
    const float vertical = _jumpingTriggered ? movementSettings.JumpSpeed : -_gravity;
    if (eng::CharacterController* controller = _characterController.Get())
        controller->Move({0, vertical * dt, 0});
}

void PlayerBehaviour::UpdateMovement() {
    eng::Vector3 direction{_strafe, 0, _forward};
    const float length = direction.magnitude();
    // Normalising keeps diagonals from being faster: 1 and 1 become about 0.71 each. The threshold
    // avoids a division by zero when there is no input.
    direction = length > 0.00001f ? direction / length : eng::Vector3::zero;
    const PlayerMovementSettings& speeds = movementSettings;
    eng::Vector3 velocity;
    if (!_isGrounded) {
        velocity = direction * speeds.AirSpeed;
    } else if (speeds.ApplyRootMotion) {
        // The script adds no horizontal move here, leaving it to the animation's root motion; in
        // the air AirSpeed still applies.
        velocity = eng::Vector3::zero;
    } else if (_isCrouching) {
        velocity = {direction.x * speeds.CrouchStrafeSpeed, 0, direction.z * speeds.CrouchForwardSpeed};
    } else {
        velocity = {direction.x * speeds.StrafeSpeed, 0,
                    direction.z * (_isRunning ? speeds.SprintSpeed : speeds.ForwardSpeed)};
    }
    if (eng::CharacterController* controller = _characterController.Get())
        controller->Move(transform().TransformDirection(velocity) * eng::Time::deltaTime());
}

void PlayerBehaviour::OnJumpRequested() {
    if (!_isAlive || _isDrivingVehicle)
        return;
    // The first jump request while crouching only stands the player up; a jump needs another one.
    if (_isCrouching) {
        Stand();
        return;
    }
    // Aiming ends even if the jump is then refused because the player is airborne or an impulse is
    // running.
    if (_isAiming)
        DeactivateAiming();
    if (_jumpingTriggered || !_isGrounded)
        return;
    sounds.PlaySound(sounds.JumpSound);
    // Set before the routine starts, so a further request is refused until JumpImpulse clears it
    // after JumpTime seconds.
    _jumpingTriggered = true;
    StartRoutine(JumpImpulse());
}

eng::Routine PlayerBehaviour::JumpImpulse() {
    co_await eng::Seconds(movementSettings.JumpTime);
    _jumpingTriggered = false;
}

void PlayerBehaviour::OnCrouchRequested() {
    if (!_isAlive || _isDrivingVehicle)
        return;
    if (_isCrouching)
        Stand();
    else
        Crouch();
}

void PlayerBehaviour::Crouch() {
    _isCrouching = true;
    SetAnimatorBool(animationsParameters.crouchBool, true);
    if (eng::CharacterController* controller = _characterController.Get())
        controller->Resize(crouchSettings.CharacterHeightCrouching, crouchSettings.CharacterCenterCrouching);
    Events::PlayerCrouch.Call();
}

void PlayerBehaviour::Stand() {
    _isCrouching = false;
    SetAnimatorBool(animationsParameters.crouchBool, false);
    if (eng::CharacterController* controller = _characterController.Get())
        controller->Resize(_characterControllerInitialHeight, _characterControllerInitialCenter);
    Events::PlayerStand.Call();
}

void PlayerBehaviour::UpdateSpineAiming() {
    const bool need = _isAlive && !_isRunning && !_isReloading && !_isThrowingGrenade && !_isUnarmedMode &&
                      !_isDrivingVehicle;
    // Written before the early return, so the animator leaves the aiming pose even when the spine
    // isn't turned.
    SetAnimatorBool(animationsParameters.aimingBool, need);
    eng::Transform* spine = IkSettings.Spine.Get();
    const eng::Transform* lookAt = IkSettings.LookAt.Get();
    if (!need || !spine || !lookAt)
        return;
    // LookAt sets the whole rotation, so the offset added after it starts afresh each time instead
    // of piling up; in the reverse order it would be lost.
    spine->LookAt(lookAt->position(), eng::Vector3::up);
    const PlayerWeapon* weapon = CurrentWeaponBehaviour();
    spine->Rotate(_isAiming && weapon ? weapon->ScopeSettings.PlayerSpineRotation : IkSettings.SpineRotation);
}

void PlayerBehaviour::OnAnimatorIK(int /*layerIndex*/) {
    eng::Animator* animator = _animator.Get();
    if (!animator)
        return;
    const PlayerWeapon* weapon = CurrentWeaponBehaviour();
    const eng::Transform* hold = weapon ? weapon->LeftHandIk.Get() : nullptr;
    const bool firstPersonAim = _isAiming && weapon && weapon->ScopeSettings.IsFPS;
    const bool hands = _isAlive && hold && !_isReloading && !_isThrowingGrenade && !_isUnarmedMode &&
                       !_isSwapingWeapon && !firstPersonAim;
    // The weights are written even when they are zero, because otherwise the left hand would stay
    // pinned to the last hold point during a reload or a throw.
    const float weight = hands ? 1.0f : 0.0f;
    animator->SetIKPositionWeight(eng::AvatarIKGoal::LeftHand, weight);
    animator->SetIKRotationWeight(eng::AvatarIKGoal::LeftHand, weight);
    if (!hands)
        return;
    animator->SetIKPosition(eng::AvatarIKGoal::LeftHand, hold->position());
    animator->SetIKRotation(eng::AvatarIKGoal::LeftHand, hold->rotation());
}

// The first matching case wins, so reloading while walking upright gives 5, not 3. Walking is read
// back from the animator values that UpdateWalk sets.
float PlayerBehaviour::Noise() const {
    if (_isDrivingVehicle || _isFire)
        return 30;
    if (_jumpingTriggered)
        return 7;
    if (const eng::Animator* animator = _animator.Get()) {
        if (animator->GetFloat(animationsParameters.verticalMovementFloat) != 0 ||
            animator->GetFloat(animationsParameters.horizontalMovementFloat) != 0)
            return _isCrouching ? 3.0f : 5.0f;
    }
    return _isReloading ? 3.0f : 0.0f;
}

}  // namespace Kelvane
