#pragma once

#include "engine/ui/ActionList.h"
#include "engine/ui/Selectable.h"

namespace eng {

/// A button: a click (left button or finger, pressed and released on it) or a submit while it is
/// selected runs `onClick`, unless it is not interactable. In scene files `onClick` is the array of
/// its calls of named operations (OperationCall); a call of an operation that does not exist is
/// reported when the scene loads and by the validator.
class Button final : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    ActionList<>& onClick() { return onClick_; }
    const ActionList<>& onClick() const { return onClick_; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    static void Reflect(TypeBuilder<Button>& type);

protected:
    void OnValidate() override;

private:
    void Press();

    ActionList<> onClick_;
};

}  // namespace eng
