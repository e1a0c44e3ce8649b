#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace eng {
class Image;
template <class T>
class TypeBuilder;
}  // namespace eng

namespace Kelvane {

/// An on-screen stick on its circular background: the knob follows the finger within the circle, the
/// values are the knob's place over the radius, and a finger above the circle, within the middle two
/// thirds of its width, runs. Switched off while held (its panel hidden), it returns to rest as on a
/// lift, which it would otherwise never hear.
class VirtualJoystick final : public eng::Behaviour,
                              public eng::PointerDownHandler,
                              public eng::DragHandler,
                              public eng::PointerUpHandler {
public:
    /// What a finger at `finger` (background-local, from its centre) makes of a stick `width` wide.
    struct Reading {
        eng::Vector2 knob;  // the finger clamped to the circle
        float horizontal = 0;
        float vertical = 0;
        bool run = false;
    };
    /// A width of 0 or less reads as a stick at rest.
    static Reading Read(eng::Vector2 finger, float width);

    /// The circular background (its width sets the stick's size) and the knob moved under the finger.
    eng::Ref<eng::Image> _imgBackground;
    eng::Ref<eng::Image> _imgJoystick;

    float HorizontalValue() const { return horizontalValue_; }
    float VerticalValue() const { return verticalValue_; }
    bool IsRun() const { return isRun_; }

    void OnPointerDown(eng::PointerEventData& eventData) override;
    void OnDrag(eng::PointerEventData& eventData) override;
    void OnPointerUp(eng::PointerEventData& eventData) override;

    static void Reflect(eng::TypeBuilder<VirtualJoystick>& type);

protected:
    void Start() override;
    void OnDisable() override;

private:
    void MoveFinger(const eng::PointerEventData& eventData);
    void Show(const Reading& reading);

    float _backgroundWidth = 0;
    float _backgroundHalfWidth = 0;
    float _minBackgroundRunWidth = 0;
    float _fingerPositionX = 0;
    float _fingerPostionY = 0;
    float horizontalValue_ = 0;
    float verticalValue_ = 0;
    bool isRun_ = false;
};

}  // namespace Kelvane
