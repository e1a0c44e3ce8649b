#pragma once

#include "engine/core/math/Vector3.h"

namespace eng::detail {

class BroadphaseQuery;
class LayerMatrix;
struct BodyProxy;

/// Where a ground ray met a surface.
struct GroundHit {
    float fraction = 1;  // of the way from the ray's start to its end
    Vector3 normal;      // unit, facing the ray
};

/// The nearest solid surface the segment from `from` to `to` meets among what `body` collides
/// with: not the body itself, no trigger, no ghost controller, on a layer the body's layer meets.
/// Boxes, alone or as parts of a body of boxes, are met by a direct slab test; every other shape
/// by Bullet's ray test for one object (back faces of meshes left out). Objects are taken nearest
/// first and the search stops at the first whose bounds begin beyond the nearest hit.
bool CastGroundRay(BroadphaseQuery& broadphase, const Vector3& from, const Vector3& to, const BodyProxy& body,
                   const LayerMatrix& layers, GroundHit& hit);

}  // namespace eng::detail
