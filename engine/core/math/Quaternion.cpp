#include "engine/core/math/Quaternion.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "engine/core/math/Mathf.h"

namespace eng {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kToRadians = kPi / 180.0;
constexpr double kToDegrees = 180.0 / kPi;

// GLM's quaternion constructor argument order changed between releases; set members by name.
template <class T>
glm::qua<T> ToGlm(Quaternion q) {
    glm::qua<T> g;
    g.x = static_cast<T>(q.x);
    g.y = static_cast<T>(q.y);
    g.z = static_cast<T>(q.z);
    g.w = static_cast<T>(q.w);
    return g;
}

template <class T>
Quaternion FromGlm(const glm::qua<T>& g) {
    return {static_cast<float>(g.x), static_cast<float>(g.y), static_cast<float>(g.z),
            static_cast<float>(g.w)};
}

glm::dvec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}

// In the left-handed axes a positive rotation is the usual right-hand-rule formula applied to the
// coordinates, so GLM's angle-axis and products need no sign changes.
glm::dquat AngleAxisRadians(double radians, glm::dvec3 unitAxis) {
    return glm::angleAxis(radians, unitAxis);
}

// Degrees in [0, 360) after the conversion to float, which can round 359.9999999 up to 360.
float WrapDegrees(double degrees) {
    const float wrapped = Mathf::Repeat(static_cast<float>(degrees), 360.0f);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

bool operator==(Quaternion a, Quaternion b) {
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-10f) {
        return identity;
    }
    return {x / length, y / length, z / length, w / length};
}

Vector3 Quaternion::eulerAngles() const {
    // With R = Ry(y) Rx(x) Rz(z): R12 = -sin x, (R02, R22) = cos x (sin y, cos y),
    // (R10, R11) = cos x (sin z, cos z). Worked in double so near-gimbal poses stay consistent.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(ToGlm<double>(*this)));
    auto at = [&m](int row, int column) { return m[column][row]; };  // GLM indexes [column][row]
    const double cosX = std::hypot(at(1, 0), at(1, 1));
    const double pitch = std::atan2(-at(1, 2), cosX);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosX > 1e-7) {
        yaw = std::atan2(at(0, 2), at(2, 2));
        roll = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: only yaw -/+ roll is defined; put it all in yaw.
        yaw = std::atan2(-at(2, 0), at(0, 0));
    }
    return {WrapDegrees(pitch * kToDegrees), WrapDegrees(yaw * kToDegrees), WrapDegrees(roll * kToDegrees)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const double sinHalf = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    if (sinHalf < 1e-9) {
        angle = 0.0f;
        axis = Vector3::right;
        return;
    }
    angle = static_cast<float>(2.0 * std::atan2(sinHalf, double(q.w)) * kToDegrees);
    axis = {static_cast<float>(q.x / sinHalf), static_cast<float>(q.y / sinHalf),
            static_cast<float>(q.z / sinHalf)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return FromGlm(AngleAxisRadians(y * kToRadians, {0, 1, 0}) * AngleAxisRadians(x * kToRadians, {1, 0, 0}) *
                   AngleAxisRadians(z * kToRadians, {0, 0, 1}));
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const glm::dvec3 a = ToGlm(axis);
    const double length = glm::length(a);
    if (length < 1e-10) {
        return identity;
    }
    return FromGlm(AngleAxisRadians(angle * kToRadians, a / length));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const glm::dvec3 f = ToGlm(forward);
    const glm::dvec3 u = ToGlm(up);
    const double forwardLength = glm::length(f);
    const double upLength = glm::length(u);
    if (forwardLength < 1e-10) {
        return identity;
    }
    const glm::dvec3 unitForward = f / forwardLength;
    const glm::dvec3 right = upLength < 1e-10 ? glm::dvec3(0.0) : glm::cross(u / upLength, unitForward);
    const double rightLength = glm::length(right);
    if (rightLength < 1e-6) {
        return FromToRotation(Vector3::forward, forward);
    }
    const glm::dvec3 unitRight = right / rightLength;
    // Columns are the images of +X, +Y, +Z.
    const glm::dmat3 basis(unitRight, glm::cross(unitForward, unitRight), unitForward);
    return FromGlm(glm::normalize(glm::quat_cast(basis)));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const double fromLength = glm::length(ToGlm(from));
    const double toLength = glm::length(ToGlm(to));
    if (fromLength < 1e-10 || toLength < 1e-10) {
        return identity;
    }
    const glm::dvec3 a = ToGlm(from) / fromLength;
    const glm::dvec3 b = ToGlm(to) / toLength;
    const double cosine = glm::dot(a, b);
    if (cosine < -1.0 + 1e-12) {
        // Opposite directions: turn half way round the axis closest to up (or right) perpendicular to a.
        glm::dvec3 axis = glm::dvec3(0, 1, 0) - a * a.y;
        if (glm::length(axis) < 1e-6) {
            axis = glm::dvec3(1, 0, 0) - a * a.x;
        }
        return FromGlm(AngleAxisRadians(kPi, glm::normalize(axis)));
    }
    // (a x b, 1 + a.b) is the wanted rotation scaled by 2 cos(angle / 2): no trigonometry, and exact
    // for tiny angles where acos of the dot product is not.
    const glm::dvec3 c = glm::cross(a, b);
    glm::dquat q;
    q.x = c.x;
    q.y = c.y;
    q.z = c.z;
    q.w = 1.0 + cosine;
    return FromGlm(glm::normalize(q));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float sqrLength = Dot(q, q);
    if (sqrLength < 1e-20f) {
        return identity;
    }
    return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const glm::dquat relative = glm::conjugate(ToGlm<double>(a)) * ToGlm<double>(b);
    const double sinHalf =
        std::sqrt(relative.x * relative.x + relative.y * relative.y + relative.z * relative.z);
    return static_cast<float>(2.0 * std::atan2(sinHalf, std::fabs(relative.w)) * kToDegrees);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    return FromGlm(glm::normalize(glm::slerp(ToGlm<double>(a), ToGlm<double>(b), double(t))));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float s = 1.0f - t;
    const float u = t * sign;
    return Quaternion{a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u}
        .normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle <= maxDegreesDelta) {
        return to;
    }
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

}  // namespace eng
