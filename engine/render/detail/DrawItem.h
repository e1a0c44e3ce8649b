#pragma once

#include <cstdint>

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

namespace eng {
class Mesh;
class Texture;
}  // namespace eng

namespace eng::detail {

struct GpuMesh;

/// One mesh to draw this frame, with what batching and culling need.
struct DrawItem {
    const void* owner = nullptr;  // the component drawn, the same from frame to frame
    const Mesh* source = nullptr;
    const GpuMesh* mesh = nullptr;
    unsigned texture = 0;
    const Texture* image = nullptr;  // what `texture` was made from; null for plain white
    std::uint64_t meshId = 0;
    Matrix4x4 model;
    Color color;
    Vector4 uvTransform{1, 1, 0, 0};  // uv scale, then offset
    Vector3 center;                   // world bounding sphere
    float radius = 0;
    int triangles = 0;
    bool transparent = false;
    bool castShadows = true;
    bool visible = false;   // inside the camera's frustum this frame
    bool distant = false;   // small enough on screen this frame to draw its mesh's distant version
    bool bakeable = false;  // may be drawn from world-space static batches
    int bakedSlot = -1;     // its place in the static batches; -1 when drawn instanced
};

}  // namespace eng::detail
