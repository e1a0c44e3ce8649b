/*
 * Keeps friction and bounciness within 0-1 by sending constructor and setter values through the
 * same clamp.
 */
#include "engine/physics/PhysicMaterial.h"

#include "engine/core/reflect/TypeRegistry.h"
#include "engine/physics/detail/Finite.h"

namespace eng {

// name_ must be set before the setters run, since both pass it to ClampSetting.
PhysicMaterial::PhysicMaterial(std::string name, float friction, float bounciness) : name_(std::move(name)) {
    SetFriction(friction);
    SetBounciness(bounciness);
}

void PhysicMaterial::SetFriction(float friction) {
    // A friction of 1.5 becomes 1, and NaN becomes kDefaultFriction.
    friction_ = detail::ClampSetting("physic material friction", name_, friction, 0, 1, kDefaultFriction);
}

void PhysicMaterial::SetBounciness(float bounciness) {
    bounciness_ = detail::ClampSetting("physic material bounciness", name_, bounciness, 0, 1, 0);
}

void PhysicMaterial::Reflect(reflect::RecordBuilder<PhysicMaterial>& record) {
    record.Field<&PhysicMaterial::name_>("name")
        .Field<&PhysicMaterial::friction_>("friction")
        .Field<&PhysicMaterial::bounciness_>("bounciness");
}

}  // namespace eng
