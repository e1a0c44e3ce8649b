/*
 * Binds text names to the private fields of the transform types and registers the engine's
 * component types.
 */
#include "engine/core/EngineTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

void Transform::Reflect(TypeBuilder<Transform>& type) {
    type.Field<&Transform::localPosition_>("localPosition")
        .Field<&Transform::localRotation_>("localRotation")
        .Field<&Transform::localScale_>("localScale");
}

// Only the fields RectTransform adds are listed; the inherited ones are bound in
// Transform::Reflect.
void RectTransform::Reflect(TypeBuilder<RectTransform>& type) {
    type.Field<&RectTransform::anchoredPosition_>("anchoredPosition")
        .Field<&RectTransform::sizeDelta_>("sizeDelta")
        .Field<&RectTransform::anchorMin_>("anchorMin")
        .Field<&RectTransform::anchorMax_>("anchorMax")
        .Field<&RectTransform::pivot_>("pivot");
}

// Each base is registered before the types that name it: Component, then Transform, then
// RectTransform.
void RegisterEngineTypes() {
    RegisterType<Component>("Component");
    RegisterType<Behaviour, Component>("Behaviour");
    RegisterType<Transform, Component>("Transform");
    RegisterType<RectTransform, Transform>("RectTransform");
}

}  // namespace eng
