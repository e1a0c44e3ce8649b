#pragma once

#include <string>

#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

/// Names of the player animator's parameters; the controller must define each.
struct PlayerAnimationParameters {
    std::string verticalMovementFloat = "Forward";
    std::string horizontalMovementFloat = "Strafe";
    std::string runBool = "IsRun";
    std::string weaponInt = "WeaponMode";
    std::string changeWeaponTrigger = "ChangeWeapon";
    std::string aimingBool = "IsAiming";
    std::string reloadTrigger = "Reload";
    std::string groundedBool = "IsGrounded";
    std::string crouchBool = "IsCrouch";
    std::string standGrenadeTrigger = "StandGrenade";
    std::string standThrowGrenadeTrigger = "ThrowGrenade";
    std::string vehicleBool = "InVehicle";
    std::string dieTrigger = "Died";

    static void Reflect(eng::reflect::RecordBuilder<PlayerAnimationParameters>& r) {
        r.Field<&PlayerAnimationParameters::verticalMovementFloat>("verticalMovementFloat")
            .Field<&PlayerAnimationParameters::horizontalMovementFloat>("horizontalMovementFloat")
            .Field<&PlayerAnimationParameters::runBool>("runBool")
            .Field<&PlayerAnimationParameters::weaponInt>("weaponInt")
            .Field<&PlayerAnimationParameters::changeWeaponTrigger>("changeWeaponTrigger")
            .Field<&PlayerAnimationParameters::aimingBool>("aimingBool")
            .Field<&PlayerAnimationParameters::reloadTrigger>("reloadTrigger")
            .Field<&PlayerAnimationParameters::groundedBool>("groundedBool")
            .Field<&PlayerAnimationParameters::crouchBool>("crouchBool")
            .Field<&PlayerAnimationParameters::standGrenadeTrigger>("standGrenadeTrigger")
            .Field<&PlayerAnimationParameters::standThrowGrenadeTrigger>("standThrowGrenadeTrigger")
            .Field<&PlayerAnimationParameters::vehicleBool>("vehicleBool")
            .Field<&PlayerAnimationParameters::dieTrigger>("dieTrigger");
    }
};

}  // namespace Kelvane
