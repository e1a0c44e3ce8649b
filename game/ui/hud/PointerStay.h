#pragma once

#include "engine/core/object/Behaviour.h"
#include "engine/ui/ActionList.h"
#include "engine/ui/EventHandlers.h"

namespace eng {
template <class T>
class TypeBuilder;
}  // namespace eng

namespace Kelvane::UI {

/// Turns a held on-screen control into an action repeated every frame: from the frame a pointer goes
/// down on it to the frame before that pointer comes up, every call of `pointerStayEvent` runs once
/// per frame. Switched off while held, it lets go: it would never hear the pointer come up.
class PointerStay final : public eng::Behaviour,
                          public eng::PointerDownHandler,
                          public eng::PointerUpHandler {
public:
    eng::ActionList<> pointerStayEvent;

    bool IsPointerStay() const { return _isPointerStay; }

    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;

    static void Reflect(eng::TypeBuilder<PointerStay>& type);

protected:
    void Update() override;
    void OnDisable() override;
    void OnValidate() override;

private:
    bool _isPointerStay = false;
};

}  // namespace Kelvane::UI
