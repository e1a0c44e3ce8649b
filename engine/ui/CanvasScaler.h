#pragma once

#include <cstdint>

#include "engine/core/math/Vector2.h"
#include "engine/core/object/Behaviour.h"

namespace eng {

template <class T>
class TypeBuilder;

enum class ScaleMode : std::uint8_t {
    /// A canvas unit is `scaleFactor` pixels at any screen size.
    ConstantPixelSize,
    /// The canvas is laid out for `referenceResolution` and scaled to the screen: by its width, its
    /// height, or between the two (`matchWidthOrHeight` 0 width, 1 height, on a logarithmic scale).
    ScaleWithScreenSize
};

/// How big the canvas on its object is on screens of different sizes.
class CanvasScaler final : public Behaviour {
public:
    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 resolution) { reference_ = resolution; }
    float matchWidthOrHeight() const { return match_; }
    /// Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);

    /// Screen pixels per canvas unit on a screen of this size.
    float ScaleFor(float screenWidth, float screenHeight) const;

    static void Reflect(TypeBuilder<CanvasScaler>& type);

protected:
    void OnValidate() override;

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1;
    Vector2 reference_{800, 600};
    float match_ = 0;
};

}  // namespace eng
