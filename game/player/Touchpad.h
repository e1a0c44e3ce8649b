#pragma once

#include "engine/core/object/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace Kelvane {

/// An invisible on-screen area that turns finger drags into look values. Each drag event's value is
/// handed out once: a read without a new drag since the last one gives 0, so the view stops while the
/// finger rests (and a steady drag, which repeats one value, keeps turning it). The multiplier follows the
/// player's aiming. Switched off while pressed (its panel hidden), it lets go as on a lift, which it would
/// otherwise never hear.
class Touchpad final : public eng::Behaviour,
                       public eng::PointerDownHandler,
                       public eng::PointerUpHandler,
                       public eng::DragHandler {
public:
    /// Look value per pixel of drag and unit of sensitivity.
    static constexpr float kPixelScale = 0.0061f;

    /// Multipliers while not aiming and while aiming.
    float _sensitivity = 20;
    float _scopeSensitivity = 6;
    /// Take both multipliers from the stored settings when made.
    bool _saveData = false;

    /// The drag's value since the last read, or 0 when there was no new drag.
    float HorizontalValue();
    float VerticalValue();
    bool IsPressed() const { return _isPressed; }

    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;
    void OnDrag(eng::PointerEventData& eventData) override;

    static void Reflect(eng::TypeBuilder<Touchpad>& type);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPlayerAimActivated();
    void OnPlayerAimDeactivated();
    void Release();

    bool _isPressed = false;
    float _horizontalValue = 0;
    float _verticalValue = 0;
    float _currentSensitivity = 0;
    // A drag not yet handed out, per axis. Marked per drag event rather than told by a change of
    // value: a steady drag repeats the same value, and each repeat is a turn of its own.
    bool _horizontalUnread = false;
    bool _verticalUnread = false;
};

}  // namespace Kelvane
