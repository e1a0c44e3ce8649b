#include "engine/physics/detail/Finite.h"

#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/log/Log.h"

namespace eng::detail {
namespace {

std::string Subject(std::string_view what, std::string_view object) {
    std::string subject(what);
    if (!object.empty())
        subject.append(" on \"").append(object).append("\"");
    return subject;
}

void Refused(std::string_view what, std::string_view object) {
    Log::Error(Subject(what, object) + ": ignored non-finite value");
}

}  // namespace

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

bool AcceptFinite(std::string_view what, std::string_view object, const Vector3& value) {
    if (IsFinite(value))
        return true;
    Refused(what, object);
    return false;
}

bool AcceptFinite(std::string_view what, std::string_view object, float value) {
    if (std::isfinite(value))
        return true;
    Refused(what, object);
    return false;
}

float ClampSetting(std::string_view what, std::string_view object, float value, float min, float max,
                   float fallback) {
    const float clamped = std::isnan(value) ? fallback : std::fmin(std::fmax(value, min), max);
    if (clamped != value) {
        std::ostringstream message;
        message << Subject(what, object) << ": " << value << " is outside " << min << " to " << max
                << "; using " << clamped;
        Log::Warning(message.str());
    }
    return clamped;
}

}  // namespace eng::detail
