#include "engine/physics/detail/ShapeLimits.h"

#include "engine/physics/detail/Finite.h"

namespace eng::detail {

float ClampExtent(std::string_view what, std::string_view object, float extent) {
    return ClampSetting(what, object, extent, kMinExtent, kMaxExtent, 1);
}

Vector3 ClampExtents(std::string_view what, std::string_view object, const Vector3& extents) {
    return {ClampExtent(what, object, extents.x), ClampExtent(what, object, extents.y),
            ClampExtent(what, object, extents.z)};
}

}  // namespace eng::detail
