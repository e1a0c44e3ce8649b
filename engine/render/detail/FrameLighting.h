#pragma once

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector3.h"

namespace eng::detail {

/// The light, shadow and fog settings of one frame, as the shaders take them.
struct FrameLighting {
    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
    Vector3 lightDirection{0, -1, 0};  // the way the light travels
    Vector3 lightColor;                // colour times intensity; black without a light
    Vector3 ambient;
    Vector3 fogColor;
    Vector3 fog;  // start, end, 1 when on
    Matrix4x4 lightViewProjection;
    float shadowStrength = 0;  // 0: no shadow map this frame
    float shadowTexel = 0;     // one shadow-map texel in its uv units
    float shadowNormalOffset = 0;
};

}  // namespace eng::detail
