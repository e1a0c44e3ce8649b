#pragma once

#include "engine/core/math/Vector3.h"

namespace eng::detail {

struct ColliderProxy;
struct ShapeDesc;

/// Builds the Bullet shape of `desc` at the transform's `scale` into `proxy` (its shape, the data
/// the shape reads, the offset and scale). False, with nothing built, when there is nothing to build
/// (a mesh collider without triangles, a terrain without heights).
bool BuildShape(const ShapeDesc& desc, const Vector3& scale, ColliderProxy& proxy);

}  // namespace eng::detail
