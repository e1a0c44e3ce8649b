#include "engine/input/Axis.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/math/Mathf.h"
#include "engine/input/ButtonStates.h"
#include "engine/input/Gamepad.h"

namespace eng {
namespace {

/// The value of the largest magnitude; the first of equals.
float Strongest(std::initializer_list<float> values) {
    float best = 0.0f;
    for (float v : values) {
        if (Mathf::Abs(v) > Mathf::Abs(best))
            best = v;
    }
    return best;
}

bool AnyPressed(const ButtonStates& keys, const std::vector<KeyCode>& bound) {
    return std::any_of(bound.begin(), bound.end(), [&keys](KeyCode key) {
        const auto index = static_cast<std::size_t>(key);
        return keys.Held(index) || keys.WentDown(index);
    });
}

}  // namespace

void Axis::Update(const ButtonStates& keys, std::span<const Gamepad> pads, Vector2 mouseDelta,
                  std::optional<float> scripted, float deltaTime) {
    const float target = KeyTarget(keys);
    Smooth(target, deltaTime);
    const float pad = GamepadValue(pads);
    const float mouse = MouseValue(mouseDelta);
    const float script = scripted ? Mathf::Clamp(*scripted, -1.0f, 1.0f) : 0.0f;
    raw_ = Strongest({target, pad, mouse, script});
    value_ = Strongest({keyValue_, pad, mouse, script});
}

float Axis::KeyTarget(const ButtonStates& keys) const {
    if (!definition_.keys)
        return 0.0f;
    const float positive = AnyPressed(keys, definition_.keys->positive) ? 1.0f : 0.0f;
    const float negative = AnyPressed(keys, definition_.keys->negative) ? 1.0f : 0.0f;
    return positive - negative;
}

void Axis::Smooth(float target, float deltaTime) {
    if (!definition_.keys)
        return;
    const InputConfig::KeySource& keys = *definition_.keys;
    if (target == 0.0f) {
        keyValue_ = Mathf::MoveTowards(keyValue_, 0.0f, keys.gravity * deltaTime);
        return;
    }
    if (keys.snap && keyValue_ != 0.0f && Mathf::Sign(keyValue_) != Mathf::Sign(target))
        keyValue_ = 0.0f;
    keyValue_ = Mathf::MoveTowards(keyValue_, target, keys.sensitivity * deltaTime);
}

float Axis::GamepadValue(std::span<const Gamepad> pads) const {
    if (!definition_.gamepad)
        return 0.0f;
    const InputConfig::GamepadSource& source = *definition_.gamepad;
    float strongest = 0.0f;
    for (const Gamepad& pad : pads) {
        const float v = pad.GetAxis(source.axis);
        const float beyond = Mathf::Abs(v) - source.deadZone;
        if (beyond <= 0.0f)
            continue;
        // Rescaled so that the value grows from 0 at the dead zone's edge instead of jumping.
        const float live = Mathf::Sign(v) * beyond / (1.0f - source.deadZone);
        strongest = Strongest({strongest, live});
    }
    return strongest * source.scale * (source.invert ? -1.0f : 1.0f);
}

float Axis::MouseValue(Vector2 mouseDelta) const {
    if (!definition_.mouse)
        return 0.0f;
    const InputConfig::MouseSource& source = *definition_.mouse;
    const float moved =
        source.direction == InputConfig::MouseSource::Direction::X ? mouseDelta.x : mouseDelta.y;
    return moved * source.scale * (source.invert ? -1.0f : 1.0f);
}

}  // namespace eng
