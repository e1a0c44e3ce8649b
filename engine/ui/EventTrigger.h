#pragma once

#include "engine/core/object/Behaviour.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/EventHandlers.h"

namespace eng {

template <class T>
class TypeBuilder;

/// Runs calls when a pointer goes down on its object and when that pointer comes up again (wherever
/// it is then), for controls that act while they are held rather than on a click. In scene files
/// `onPointerDown` and `onPointerUp` are arrays of calls of named operations (OperationCall); calls
/// that cannot run are reported when the scene loads and by the validator.
class EventTrigger final : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    ActionList<>& onPointerDown() { return onPointerDown_; }
    ActionList<>& onPointerUp() { return onPointerUp_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<EventTrigger>& type);

protected:
    void OnValidate() override;

private:
    ActionList<> onPointerDown_;
    ActionList<> onPointerUp_;
};

}  // namespace eng
