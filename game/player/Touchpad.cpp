#include "game/player/Touchpad.h"

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "game/framework/events/Events.h"
#include "game/player/SaveLoad.h"

namespace Kelvane {

using Zorvik::Events;

namespace {

// A value already handed out is an old drag: 0 until a new one comes.
float Fresh(float value, bool& unread) {
    if (!unread)
        return 0;
    unread = false;
    return value;
}

}  // namespace

void Touchpad::Reflect(eng::TypeBuilder<Touchpad>& type) {
    type.Field<&Touchpad::_sensitivity>("_sensitivity")
        .Field<&Touchpad::_scopeSensitivity>("_scopeSensitivity")
        .Field<&Touchpad::_saveData>("_saveData");
}

void Touchpad::Awake() {
    if (_saveData) {
        _sensitivity = SaveLoad::TouchpadSensitivity();
        _scopeSensitivity = SaveLoad::TouchpadAimingSensitivity();
    }
    _currentSensitivity = _sensitivity;
    const auto* graphic = GetComponent<eng::Graphic>();
    if (!graphic || !graphic->raycastTarget())
        eng::Log::Error("Touchpad: UI gameObject raycast value has to be true.");
    Events::PlayerAimActivated += {this, &Touchpad::OnPlayerAimActivated};
    Events::PlayerAimDeactivated += {this, &Touchpad::OnPlayerAimDeactivated};
}

void Touchpad::OnDestroy() {
    Events::PlayerAimActivated -= {this, &Touchpad::OnPlayerAimActivated};
    Events::PlayerAimDeactivated -= {this, &Touchpad::OnPlayerAimDeactivated};
}

float Touchpad::HorizontalValue() {
    return Fresh(_horizontalValue, _horizontalUnread);
}

float Touchpad::VerticalValue() {
    return Fresh(_verticalValue, _verticalUnread);
}

void Touchpad::OnPointerDown(eng::PointerEventData&) {
    _isPressed = true;
}

void Touchpad::OnPointerUp(eng::PointerEventData&) {
    Release();
}

void Touchpad::OnDisable() {
    Release();
}

void Touchpad::Release() {
    _isPressed = false;
    _horizontalValue = 0;
    _verticalValue = 0;
}

void Touchpad::OnDrag(eng::PointerEventData& eventData) {
    _horizontalValue = eventData.delta.x * kPixelScale * _currentSensitivity;
    _verticalValue = eventData.delta.y * kPixelScale * _currentSensitivity;
    _horizontalUnread = true;
    _verticalUnread = true;
}

void Touchpad::OnPlayerAimActivated() {
    _currentSensitivity = _scopeSensitivity;
}

void Touchpad::OnPlayerAimDeactivated() {
    _currentSensitivity = _sensitivity;
}

}  // namespace Kelvane
