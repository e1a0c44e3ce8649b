#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect/EngineType.h"

namespace eng {

const EngineType<CanvasScaler, Behaviour> kCanvasScalerType("CanvasScaler");

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& type) {
    RegisterEnum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                          {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    type.Field<&CanvasScaler::mode_>("uiScaleMode")
        .Field<&CanvasScaler::scaleFactor_>("scaleFactor")
        .Field<&CanvasScaler::reference_>("referenceResolution")
        .Field<&CanvasScaler::match_>("matchWidthOrHeight");
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
}

void CanvasScaler::OnValidate() {
    SetMatchWidthOrHeight(match_);
    scaleFactor_ = std::max(scaleFactor_, 0.01f);
    reference_ = {std::max(reference_.x, 1.0f), std::max(reference_.y, 1.0f)};
}

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
    if (mode_ == ScaleMode::ConstantPixelSize)
        return scaleFactor_;
    // Blending the two ratios' logarithms treats halving and doubling alike.
    const float byWidth = std::log2(std::max(screenWidth, 1.0f) / reference_.x);
    const float byHeight = std::log2(std::max(screenHeight, 1.0f) / reference_.y);
    return std::exp2(byWidth + (byHeight - byWidth) * match_);
}

}  // namespace eng
