/*
 * Registers the spring's three fields by name for reflection, without checking or clamping their
 * values here.
 */
#include "engine/physics/JointSpring.h"

#include "engine/core/reflect/TypeRegistry.h"

namespace eng {

void JointSpring::Reflect(reflect::RecordBuilder<JointSpring>& record) {
    record.Field<&JointSpring::spring>("spring")
        .Field<&JointSpring::damper>("damper")
        .Field<&JointSpring::targetPosition>("targetPosition");
}

}  // namespace eng
