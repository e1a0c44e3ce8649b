/*
 * Works out a sound's loudness and direction from the listener's pose, blending between 2D and 3D.
 */
#include "engine/audio/detail/SpatialMix.h"

#include <algorithm>

#include "engine/core/math/Mathf.h"

namespace eng::detail {

float SpatialMix::DistanceGain(float distance, float minDistance, float maxDistance) {
    // The inner max keeps the range valid for std::clamp if maxDistance is below minDistance.
    const float clamped = std::clamp(distance, minDistance, std::max(minDistance, maxDistance));
    // With distances 2 and 10, a source at 1 gives 1, at 4 gives 0.5 and at 50 gives 0.2. The test
    // avoids dividing zero by zero.
    return clamped > 0 ? minDistance / clamped : 1.0f;
}

float SpatialMix::Gain(const ListenerPose& listener, const Vector3& source, float spatialBlend,
                       float minDistance, float maxDistance) {
    const float attenuation =
        DistanceGain(Vector3::Distance(listener.position, source), minDistance, maxDistance);
    return Mathf::Lerp(1.0f, attenuation, spatialBlend);
}

Vector3 SpatialMix::Direction(const ListenerPose& listener, const Vector3& source, float spatialBlend) {
    const Vector3 ahead = listener.rotation * Vector3::forward;
    const Vector3 toSource = (source - listener.position).normalized();
    // A source at the listener's own position has no direction of its own.
    if (toSource == Vector3::zero)
        return ahead;
    const Vector3 blended = Vector3::Slerp(ahead, toSource, Mathf::Clamp01(spatialBlend)).normalized();
    return blended == Vector3::zero ? ahead : blended;
}

}  // namespace eng::detail
