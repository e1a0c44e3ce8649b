/*
 * Registers the curve's one field, `stiffness`, so reflection can reach it under that name.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include "engine/core/reflect/TypeRegistry.h"

namespace eng {

void WheelFrictionCurve::Reflect(reflect::RecordBuilder<WheelFrictionCurve>& record) {
    record.Field<&WheelFrictionCurve::stiffness>("stiffness");
}

}  // namespace eng
