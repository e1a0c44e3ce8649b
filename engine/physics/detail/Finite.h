#pragma once

#include <string_view>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace eng::detail {

bool IsFinite(const Vector3& v);
bool IsFinite(const Quaternion& q);

/// Whether a value handed to a physics entry point is usable; a non-finite one is logged as
/// `<what> on "<object>": ignored non-finite value` (without the object part when it is empty).
/// Builds no string unless it logs.
bool AcceptFinite(std::string_view what, std::string_view object, const Vector3& value);
bool AcceptFinite(std::string_view what, std::string_view object, float value);
inline bool AcceptFinite(std::string_view what, const Vector3& value) {
    return AcceptFinite(what, {}, value);
}
inline bool AcceptFinite(std::string_view what, float value) {
    return AcceptFinite(what, {}, value);
}

/// `value` clamped to [min, max]; a NaN gives `fallback`. A change is logged, naming the object.
float ClampSetting(std::string_view what, std::string_view object, float value, float min, float max,
                   float fallback);

}  // namespace eng::detail
