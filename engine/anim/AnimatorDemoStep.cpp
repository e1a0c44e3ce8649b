/*
 * Binds the three members of a step to field names in its reflection record and holds no other
 * logic.
 */
#include "engine/anim/AnimatorDemoStep.h"

#include "engine/core/reflect/TypeRegistry.h"

namespace eng {

void AnimatorDemoStep::Reflect(reflect::RecordBuilder<AnimatorDemoStep>& record) {
    record.Field<&AnimatorDemoStep::parameter>("parameter")
        .Field<&AnimatorDemoStep::type>("type")
        .Field<&AnimatorDemoStep::value>("value");
}

}  // namespace eng
