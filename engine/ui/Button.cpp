#include "engine/ui/Button.h"

#include "engine/core/reflect/EngineType.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

const EngineType<Button, Selectable> kButtonType("Button");

void Button::Reflect(TypeBuilder<Button>& type) {
    type.Field<&Button::onClick_>("onClick");
}

void Button::Press() {
    if (IsInteractable())
        onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == 0)
        Press();
}

void Button::OnSubmit(BaseEventData&) {
    if (!IsInteractable())
        return;
    Press();
    Flash(SelectionState::Pressed);
}

void Button::OnValidate() {
    Selectable::OnValidate();
    onClick_.Report(*this, "onClick");
}

}  // namespace eng
