#pragma once

#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane {

/// Speeds (units per second) and the jump of the player on foot.
struct PlayerMovementSettings {
    float AirSpeed = 5;
    float JumpSpeed = 8;
    /// Seconds the upward jump impulse lasts.
    float JumpTime = 0.25f;
    /// The animation moves the character while it is on the ground.
    bool ApplyRootMotion = false;
    float ForwardSpeed = 4;
    float StrafeSpeed = 4;
    float SprintSpeed = 7;
    float CrouchForwardSpeed = 2.5f;
    float CrouchStrafeSpeed = 2.5f;

    static void Reflect(eng::reflect::RecordBuilder<PlayerMovementSettings>& r) {
        r.Field<&PlayerMovementSettings::AirSpeed>("AirSpeed")
            .Field<&PlayerMovementSettings::JumpSpeed>("JumpSpeed")
            .Field<&PlayerMovementSettings::JumpTime>("JumpTime")
            .Field<&PlayerMovementSettings::ApplyRootMotion>("ApplyRootMotion")
            .Field<&PlayerMovementSettings::ForwardSpeed>("ForwardSpeed")
            .Field<&PlayerMovementSettings::StrafeSpeed>("StrafeSpeed")
            .Field<&PlayerMovementSettings::SprintSpeed>("SprintSpeed")
            .Field<&PlayerMovementSettings::CrouchForwardSpeed>("CrouchForwardSpeed")
            .Field<&PlayerMovementSettings::CrouchStrafeSpeed>("CrouchStrafeSpeed");
    }
};

}  // namespace Kelvane
