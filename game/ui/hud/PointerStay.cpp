#include "game/ui/hud/PointerStay.h"

#include "engine/core/reflect/TypeRegistry.h"

namespace Kelvane::UI {

void PointerStay::Reflect(eng::TypeBuilder<PointerStay>& type) {
    type.Field<&PointerStay::pointerStayEvent>("pointerStayEvent");
}

void PointerStay::OnPointerDown(eng::PointerEventData&) {
    _isPointerStay = true;
}

void PointerStay::OnPointerUp(eng::PointerEventData&) {
    _isPointerStay = false;
}

void PointerStay::Update() {
    if (_isPointerStay)
        pointerStayEvent.Invoke();
}

void PointerStay::OnDisable() {
    _isPointerStay = false;
}

void PointerStay::OnValidate() {
    pointerStayEvent.Report(*this, "pointerStayEvent");
}

}  // namespace Kelvane::UI
