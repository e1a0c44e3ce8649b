#pragma once

#include "engine/physics/Collider.h"

namespace eng {

/// A capsule around the centre along a local axis: `height` end to end (caps included, never less
/// than twice the radius), `radius` of the caps and the cylinder between them.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    /// 0 = X, 1 = Y, 2 = Z.
    int direction() const { return direction_; }
    /// Clamped to the extent limits; non-finite values are refused. Logged.
    void SetRadius(float radius);
    void SetHeight(float height);
    /// Values outside 0-2 are refused and logged.
    void SetDirection(int axis);

    static void Reflect(TypeBuilder<CapsuleCollider>& type);

protected:
    void OnValidate() override;
    detail::ShapeDesc Describe() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

}  // namespace eng
