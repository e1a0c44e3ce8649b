/*
 * Lists the colour fields by name for the reflection registry, so that a LimbColors can be handled
 * as a record.
 */
#include "engine/anim/LimbColors.h"

#include "engine/core/reflect/TypeRegistry.h"

namespace eng {

void LimbColors::Reflect(reflect::RecordBuilder<LimbColors>& record) {
    record.Field<&LimbColors::body>("body")
        .Field<&LimbColors::legs>("legs")
        .Field<&LimbColors::feet>("feet")
        .Field<&LimbColors::skin>("skin")
        .Field<&LimbColors::helmet>("helmet");
}

}  // namespace eng
