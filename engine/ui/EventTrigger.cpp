#include "engine/ui/EventTrigger.h"

#include "engine/core/reflect/EngineType.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

const EngineType<EventTrigger, Behaviour> kEventTriggerType("EventTrigger");

void EventTrigger::Reflect(TypeBuilder<EventTrigger>& type) {
    type.Field<&EventTrigger::onPointerDown_>("onPointerDown")
        .Field<&EventTrigger::onPointerUp_>("onPointerUp");
}

// The interface answers only the left button (and fingers) with presses, so no button test is needed.
void EventTrigger::OnPointerDown(PointerEventData&) {
    onPointerDown_.Invoke();
}

void EventTrigger::OnPointerUp(PointerEventData&) {
    onPointerUp_.Invoke();
}

void EventTrigger::OnValidate() {
    onPointerDown_.Report(*this, "onPointerDown");
    onPointerUp_.Report(*this, "onPointerUp");
}

}  // namespace eng
