#include "game/player/VirtualJoystick.h"

#include <cmath>

#include "engine/core/log/Log.h"
#include "engine/core/math/Ray.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace Kelvane {

namespace {

/// The screen point in the element's own plane and space (origin at its pivot). Elements of screen
/// overlays (no camera) are laid out in screen pixels; through a camera the point is where its ray
/// meets the element's plane, and there is none when the ray runs along the plane or away from it.
bool ScreenToLocal(const eng::Transform& element, eng::Vector2 screen, const eng::Camera* camera,
                   eng::Vector2& local) {
    eng::Vector3 world{screen.x, screen.y, 0};
    if (camera) {
        const eng::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
        const eng::Vector3 normal = element.forward();
        const float along = eng::Vector3::Dot(ray.direction, normal);
        if (std::abs(along) < 1e-6f)
            return false;
        const float distance = eng::Vector3::Dot(element.position() - ray.origin, normal) / along;
        if (distance < 0)
            return false;
        world = ray.GetPoint(distance);
    }
    const eng::Vector3 point = element.InverseTransformPoint(world);
    local = {point.x, point.y};
    return true;
}

}  // namespace

void VirtualJoystick::Reflect(eng::TypeBuilder<VirtualJoystick>& type) {
    type.Field<&VirtualJoystick::_imgBackground>("_imgBackground")
        .Field<&VirtualJoystick::_imgJoystick>("_imgJoystick");
}

VirtualJoystick::Reading VirtualJoystick::Read(eng::Vector2 finger, float width) {
    Reading reading;
    const float radius = width * 0.5f;
    if (!(radius > 0))
        return reading;
    // The run zone is tested on the finger itself, before it is clamped to the circle.
    reading.run = finger.y > radius && std::abs(finger.x) < width / 3;
    const float length = finger.magnitude();
    reading.knob = length > radius ? finger * (radius / length) : finger;
    reading.horizontal = reading.knob.x / radius;
    reading.vertical = reading.knob.y / radius;
    return reading;
}

void VirtualJoystick::Start() {
    const eng::Image* background = _imgBackground.Get();
    if (!background || !background->raycastTarget())
        eng::Log::Error("VirtualJoystick (ImgBackground): UI gameObject raycastTarger value has to be true.");
    const eng::RectTransform* rect = background ? background->gameObject().rectTransform() : nullptr;
    _backgroundWidth = rect ? rect->rect().width : 0;
    _backgroundHalfWidth = _backgroundWidth * 0.5f;
    _minBackgroundRunWidth = _backgroundWidth / 3;
}

void VirtualJoystick::OnPointerDown(eng::PointerEventData& eventData) {
    MoveFinger(eventData);
}

void VirtualJoystick::OnDrag(eng::PointerEventData& eventData) {
    MoveFinger(eventData);
}

void VirtualJoystick::OnPointerUp(eng::PointerEventData&) {
    Show(Reading{});
}

void VirtualJoystick::OnDisable() {
    Show(Reading{});
}

void VirtualJoystick::MoveFinger(const eng::PointerEventData& eventData) {
    const eng::Image* background = _imgBackground.Get();
    eng::Vector2 local;
    if (!background ||
        !ScreenToLocal(background->transform(), eventData.position, eventData.pressEventCamera, local))
        return;
    Show(Read(local, _backgroundWidth));
}

void VirtualJoystick::Show(const Reading& reading) {
    _fingerPositionX = reading.knob.x;
    _fingerPostionY = reading.knob.y;
    horizontalValue_ = reading.horizontal;
    verticalValue_ = reading.vertical;
    isRun_ = reading.run;
    if (eng::Image* knob = _imgJoystick.Get())
        knob->transform().SetLocalPosition({reading.knob.x, reading.knob.y, 0});
}

}  // namespace Kelvane
