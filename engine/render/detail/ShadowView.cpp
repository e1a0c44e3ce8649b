#include "engine/render/detail/ShadowView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/Quaternion.h"

namespace eng::detail {
namespace {

// Casters this far beyond the covered sphere towards the sun still throw their shadows into it.
constexpr float kCasterMargin = 150;
// The covered sphere is this much larger than the needed one: a map is drawn again once the camera
// has moved its needed sphere out of it. More room means fewer redraws but coarser texels.
constexpr float kRoom = 0.15f;

}  // namespace

TexelRect TexelRect::United(const TexelRect& other) const {
    if (empty())
        return other;
    if (other.empty())
        return *this;
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

float ShadowView::RadiusFor(float neededRadius) {
    return std::ceil(neededRadius * (1 + kRoom));
}

ShadowView ShadowView::Fit(Vector3 direction, Vector3 neededCenter, float neededRadius, int size) {
    ShadowView view;
    view.direction_ = direction;
    view.size_ = std::max(size, 1);
    view.radius_ = RadiusFor(neededRadius);
    const float radius = view.radius_;
    const Quaternion rotation =
        Quaternion::LookRotation(direction, std::abs(direction.y) > 0.99f ? Vector3::forward : Vector3::up);
    // Whole texels only, so that shadow edges stand still from one map to the next.
    const float texel = view.texel();
    Vector3 local = Quaternion::Inverse(rotation) * neededCenter;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    view.center_ = rotation * local;
    const Vector3 eye = view.center_ - direction * (radius + kCasterMargin);
    const Matrix4x4 world = Matrix4x4::TRS(eye, rotation, Vector3::one).inverse();
    view.viewProjection_ =
        Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.1f, 2 * radius + kCasterMargin) * world;
    return view;
}

bool ShadowView::Serves(Vector3 direction, Vector3 neededCenter, float neededRadius, int size) const {
    // A unit of slack keeps rounding noise in the needed radius from drawing the map again.
    const float fitted = RadiusFor(neededRadius);
    return direction == direction_ && size == size_ && fitted <= radius_ && fitted >= radius_ - 1 &&
           Vector3::Distance(neededCenter, center_) + neededRadius <= radius_;
}

TexelRect ShadowView::Covering(Vector3 center, float radius) const {
    const Vector3 p = viewProjection_.MultiplyPoint3x4(center);
    const float half = static_cast<float>(size_) * 0.5f;
    const float reach = radius / radius_ * half + 1;
    const float x = (p.x + 1) * half;
    const float y = (p.y + 1) * half;
    auto clip = [this](float v) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size_))); };
    return {clip(std::floor(x - reach)), clip(std::floor(y - reach)), clip(std::ceil(x + reach)),
            clip(std::ceil(y + reach))};
}

}  // namespace eng::detail
