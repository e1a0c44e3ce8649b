#pragma once

#include "engine/physics/Collider.h"

namespace eng {

/// A box of `size` (full extents, local units before scale) around the centre.
class BoxCollider final : public Collider {
public:
    Vector3 size() const { return size_; }
    /// Each extent is clamped to kMinExtent-kMaxExtent; a non-finite size is refused. Logged.
    void SetSize(const Vector3& size);

    static void Reflect(TypeBuilder<BoxCollider>& type);

protected:
    void OnValidate() override;
    detail::ShapeDesc Describe() const override;

private:
    Vector3 size_{1, 1, 1};
};

}  // namespace eng
