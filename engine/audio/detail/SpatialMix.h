#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace eng::detail {

/// Where the listener is and which way it faces.
struct ListenerPose {
    Vector3 position = Vector3::zero;
    Quaternion rotation = Quaternion::identity;
};

/// How far and from where a source is heard, the same with or without a device.
class SpatialMix {
public:
    /// Inverse-distance attenuation: full within `minDistance`, minDistance / distance beyond it,
    /// held at its value at `maxDistance` further out.
    static float DistanceGain(float distance, float minDistance, float maxDistance);
    /// The attenuation blended from none (spatialBlend 0, a 2D sound) to full (1, a 3D sound).
    static float Gain(const ListenerPose& listener, const Vector3& source, float spatialBlend,
                      float minDistance, float maxDistance);
    /// The unit world direction the sound comes from: straight ahead of the listener for a 2D
    /// sound, from the source itself for a 3D one, turned between the two for blends in between.
    static Vector3 Direction(const ListenerPose& listener, const Vector3& source, float spatialBlend);
};

}  // namespace eng::detail
