#include "game/player/PlayerBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Layers.h"
#include "engine/core/world/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/framework/events/Events.h"
#include "game/missions/GamaManager.h"
#include "game/player/AbstractGrenade.h"
#include "game/player/EnemyBullet.h"
#include "game/player/Layers.h"
#include "game/player/PlayerWeapon.h"
#include "game/vehicles/Vehicle.h"

namespace Kelvane {

using Zorvik::Events;

void PlayerBehaviour::Reflect(eng::TypeBuilder<PlayerBehaviour>& type) {
    type.Field<&PlayerBehaviour::weaponSettings>("weaponSettings")
        .Field<&PlayerBehaviour::grenadeSettings>("grenadeSettings")
        .Field<&PlayerBehaviour::sounds>("sounds")
        .Field<&PlayerBehaviour::IkSettings>("IkSettings")
        .Field<&PlayerBehaviour::crouchSettings>("crouchSettings")
        .Field<&PlayerBehaviour::movementSettings>("movementSettings")
        .Field<&PlayerBehaviour::animationsParameters>("animationsParameters")
        .Op<&PlayerBehaviour::StartJumping>("StartJumping")
        .Op<&PlayerBehaviour::FinishedJumping>("FinishedJumping")
        .Op<&PlayerBehaviour::LandSound>("LandSound")
        .Op<&PlayerBehaviour::StartChangingWeapon>("StartChangingWeapon")
        .Op<&PlayerBehaviour::UnequipEvent>("UnequipEvent")
        .Op<&PlayerBehaviour::FinishChangingWeapon>("FinishChangingWeapon")
        .Op<&PlayerBehaviour::FinishedReloading>("FinishedReloading")
        .Op<&PlayerBehaviour::GrenadeStartFlying>("GrenadeStartFlying")
        .Op<&PlayerBehaviour::GrenadeThrown>("GrenadeThrown");
}

void PlayerBehaviour::Awake() {
    instance = this;
    _characterController = GetComponent<eng::CharacterController>();
    _animator = GetComponent<eng::Animator>();
    if (!_characterController)
        eng::Log::Error("PlayerBehaviour on \"" + name() +
                        "\": no CharacterController on the object; it cannot move");
    if (!_animator)
        eng::Log::Error("PlayerBehaviour on \"" + name() +
                        "\": no Animator on the object; it is not animated");
    else
        _animator->SetApplyRootMotion(movementSettings.ApplyRootMotion);
    if (eng::Layers::LayerToName(gameObject().layer()) != Layers::Player)
        eng::Log::Error("PlayerBehaviour: Player has to be layered as Player.");
    InitializeWeapon();
    if (_characterController) {
        _characterControllerInitialHeight = _characterController->height();
        _characterControllerInitialCenter = _characterController->center();
    }
    Subscribe();
}

void PlayerBehaviour::OnDestroy() {
    Unsubscribe();
}

void PlayerBehaviour::Subscribe() {
    Events::JumpRequested += {this, &PlayerBehaviour::OnJumpRequested};
    Events::CrouchRequested += {this, &PlayerBehaviour::OnCrouchRequested};
    Events::FireRequested += {this, &PlayerBehaviour::OnFireRequested};
    Events::ReloadRequested += {this, &PlayerBehaviour::OnReloadRequested};
    Events::SwapWeaponRequested += {this, &PlayerBehaviour::OnSwapWeaponRequested};
    Events::DropWeaponRequested += {this, &PlayerBehaviour::OnDropWeaponRequested};
    Events::GrenadeStartThrowRequest += {this, &PlayerBehaviour::OnGrenadeStartThrowRequest};
    Events::GrenadeFinishThrowRequest += {this, &PlayerBehaviour::OnGrenadeFinishThrowRequest};
    Events::AimActivateRequested += {this, &PlayerBehaviour::OnAimActivateRequested};
    Events::PlayerGetInVehicle += {this, &PlayerBehaviour::OnPlayerGetInVehicle};
    Events::PlayerGetOutVehicle += {this, &PlayerBehaviour::OnPlayerGetOutVehicle};
}

void PlayerBehaviour::Unsubscribe() {
    Events::JumpRequested -= {this, &PlayerBehaviour::OnJumpRequested};
    Events::CrouchRequested -= {this, &PlayerBehaviour::OnCrouchRequested};
    Events::FireRequested -= {this, &PlayerBehaviour::OnFireRequested};
    Events::ReloadRequested -= {this, &PlayerBehaviour::OnReloadRequested};
    Events::SwapWeaponRequested -= {this, &PlayerBehaviour::OnSwapWeaponRequested};
    Events::DropWeaponRequested -= {this, &PlayerBehaviour::OnDropWeaponRequested};
    Events::GrenadeStartThrowRequest -= {this, &PlayerBehaviour::OnGrenadeStartThrowRequest};
    Events::GrenadeFinishThrowRequest -= {this, &PlayerBehaviour::OnGrenadeFinishThrowRequest};
    Events::AimActivateRequested -= {this, &PlayerBehaviour::OnAimActivateRequested};
    Events::PlayerGetInVehicle -= {this, &PlayerBehaviour::OnPlayerGetInVehicle};
    Events::PlayerGetOutVehicle -= {this, &PlayerBehaviour::OnPlayerGetOutVehicle};
}

void PlayerBehaviour::OnValidate() {
    const auto raise = [this](float& value, const char* field) {
        if (!(value >= 0)) {
            eng::Log::Warning("PlayerBehaviour on \"" + name() + "\": " + field + " raised to 0");
            value = 0;
        }
    };
    const auto* controller = GetComponent<eng::CharacterController>();
    const float tallest = controller ? controller->height() : crouchSettings.CharacterHeightCrouching;
    float& crouched = crouchSettings.CharacterHeightCrouching;
    if (!(crouched >= 0 && crouched <= tallest)) {
        crouched = eng::Mathf::Clamp(crouched >= 0 ? crouched : 0, 0.0f, tallest);
        eng::Log::Warning("PlayerBehaviour on \"" + name() + "\": CharacterHeightCrouching corrected to " +
                          std::to_string(crouched));
    }
    raise(crouchSettings.CharacterCenterCrouching.y, "CharacterCenterCrouching.y");
    raise(movementSettings.AirSpeed, "AirSpeed");
    raise(movementSettings.JumpSpeed, "JumpSpeed");
    raise(movementSettings.JumpTime, "JumpTime");
    raise(movementSettings.ForwardSpeed, "ForwardSpeed");
    raise(movementSettings.StrafeSpeed, "StrafeSpeed");
    raise(movementSettings.SprintSpeed, "SprintSpeed");
    raise(movementSettings.CrouchForwardSpeed, "CrouchForwardSpeed");
    raise(movementSettings.CrouchStrafeSpeed, "CrouchStrafeSpeed");
    weaponSettings.AllWeapons.resize(static_cast<std::size_t>(MaxWeaponCount));
}

void PlayerBehaviour::Update() {
    if (_isAlive && !_isDrivingVehicle) {
        UpdateGroundCheck();
        UpdateWalk();
        UpdateRun();
        UpdateGravity();
        UpdateMovement();
    }
    UpdateFirePoint();
}

void PlayerBehaviour::LateUpdate() {
    UpdateSpineAiming();
}

Vehicle* PlayerBehaviour::DrivingVehicle() const {
    return _drivingVehicle.Get();
}

void PlayerBehaviour::SetDrivingVehicle(Vehicle* vehicle) {
    _drivingVehicle = vehicle;
}

void PlayerBehaviour::AddDeltaHP(float deltaHP) {
    hp = eng::Mathf::Clamp(hp + deltaHP, 0.0f, MaxHP);
    Events::PlayerChangedHP.Call();
    if (hp <= 0)
        Die();
}

void PlayerBehaviour::OnBulletHit(EnemyBullet& bullet) {
    sounds.PlaySound(sounds.HitSound);
    AddDeltaHP(-bullet.damage);
    Events::PlayerBulletHit.Call(&bullet);
}

void PlayerBehaviour::OnZombieHit(ZombieBehaviour& zombie) {
    sounds.PlaySound(sounds.HitSound);
    AddDeltaHP(-zombie.damage);
    Events::PlayerZombieHit.Call(&zombie);
}

void PlayerBehaviour::OnGrenadeHit(AbstractGrenade& grenade) {
    if (eng::Vector3::Distance(transform().position(), grenade.transform().position()) < 2)
        Die();
}

void PlayerBehaviour::Die() {
    if (!_isAlive)
        return;
    _isAlive = false;
    if (eng::CharacterController* controller = _characterController.Get())
        controller->SetEnabled(false);
    if (!_isDrivingVehicle)
        SetAnimatorTrigger(animationsParameters.dieTrigger);
    SetAnimatorBool(animationsParameters.aimingBool, false);
    if (_isThrowingGrenade)
        Events::GrenadeFinishThrowRequest.Call();
    if (_isAiming)
        DeactivateAiming();
    Events::PlayerDied.Call();
}

void PlayerBehaviour::LandSound() {
    sounds.PlaySound(sounds.LandSound);
}

void PlayerBehaviour::OnPlayerGetInVehicle() {
    SetAnimatorBool(animationsParameters.vehicleBool, true);
    if (_isAiming)
        DeactivateAiming();
    if (PlayerWeapon* weapon = CurrentWeaponBehaviour())
        weapon->gameObject().SetActive(false);
    if (eng::CharacterController* controller = _characterController.Get())
        controller->SetDetectCollisions(false);
}

void PlayerBehaviour::OnPlayerGetOutVehicle() {
    SetAnimatorBool(animationsParameters.vehicleBool, false);
    if (PlayerWeapon* weapon = CurrentWeaponBehaviour())
        weapon->gameObject().SetActive(true);
    DelayAction(
        2 * eng::Time::fixedDeltaTime(),
        [this] {
            if (eng::CharacterController* controller = _characterController.Get())
                controller->SetDetectCollisions(true);
        },
        false);
}

void PlayerBehaviour::OnTriggerEnter(eng::Collider& other) {
    if (!other.CompareTag("Water"))
        return;
    eng::Log::Info("your Level is Fail   :");
    GamaManager::LevelFailFlag = true;
}

void PlayerBehaviour::SetAnimatorFloat(const std::string& name, float value) {
    if (eng::Animator* animator = _animator.Get())
        animator->SetFloat(name, value);
}

void PlayerBehaviour::SetAnimatorBool(const std::string& name, bool value) {
    if (eng::Animator* animator = _animator.Get())
        animator->SetBool(name, value);
}

void PlayerBehaviour::SetAnimatorInt(const std::string& name, int value) {
    if (eng::Animator* animator = _animator.Get())
        animator->SetInteger(name, value);
}

void PlayerBehaviour::SetAnimatorTrigger(const std::string& name) {
    if (eng::Animator* animator = _animator.Get())
        animator->SetTrigger(name);
}

}  // namespace Kelvane
