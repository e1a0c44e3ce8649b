#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/core/math/Vector2.h"
#include "engine/input/InputConfig.h"

namespace eng {

class ButtonStates;
class Gamepad;

/// One named axis at run time: reads its sources each frame and keeps the smoothed key value.
class Axis {
public:
    explicit Axis(InputConfig::Axis definition) : definition_(std::move(definition)) {}

    const std::string& name() const { return definition_.name; }

    /// One frame of `deltaTime` seconds. `keys` are indexed by KeyCode (a key that went down this
    /// frame counts as pressed even if it is already up again); `scripted` is a value a scripted
    /// source holds the axis at, clamped to [-1, 1] and treated like one more analog source.
    void Update(const ButtonStates& keys, std::span<const Gamepad> pads, Vector2 mouseDelta,
                std::optional<float> scripted, float deltaTime);

    /// The smoothed value: keys in [-1, 1] after smoothing, or a stronger analog source.
    float value() const { return value_; }
    /// The same without smoothing: keys read -1, 0 or 1.
    float raw() const { return raw_; }

private:
    float KeyTarget(const ButtonStates& keys) const;
    float GamepadValue(std::span<const Gamepad> pads) const;
    float MouseValue(Vector2 mouseDelta) const;
    void Smooth(float target, float deltaTime);

    InputConfig::Axis definition_;
    float keyValue_ = 0.0f;
    float value_ = 0.0f;
    float raw_ = 0.0f;
};

}  // namespace eng
