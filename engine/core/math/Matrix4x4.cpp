/*
 * Builds, multiplies and inverts 4x4 transforms. Products and inverses go to GLM through ToGlm and
 * FromGlm, which copy the 16 floats unchanged because both sides are column-major. TRS,
 * Perspective and Ortho fill in the elements directly, while the Multiply functions differ in the
 * w they feed to operator* and in whether they divide by the result.
 */
#include "engine/core/math/Matrix4x4.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/core/math/Mathf.h"

namespace eng {
namespace {

glm::mat4 ToGlm(const Matrix4x4& a) {
    return glm::make_mat4(a.m.data());
}

Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 r;
    std::memcpy(r.m.data(), glm::value_ptr(g), sizeof(float) * 16);
    return r;
}

}  // namespace

const Matrix4x4 Matrix4x4::identity{};

Matrix4x4 Matrix4x4::inverse() const {
    const glm::mat4 g = ToGlm(*this);
    // The cutoff is absolute, so a uniform scale of 1e-7 (determinant 1e-21) already yields the
    // zero matrix.
    if (std::abs(glm::determinant(g)) < 1e-20f)
        return FromGlm(glm::mat4(0.0f));
    return FromGlm(glm::inverse(g));
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
    // A w of 0 has no finite image; dividing by 1 avoids infinities.
    const float w = r.w != 0.0f ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
    return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 d) const {
    const Vector4 r = *this * Vector4(d.x, d.y, d.z, 0.0f);
    return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Vector3 x = rotation * Vector3::right * scale.x;
    const Vector3 y = rotation * Vector3::up * scale.y;
    const Vector3 z = rotation * Vector3::forward * scale.z;
    Matrix4x4 r;
    r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fieldOfViewDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    // Clears the default identity, whose 1 at (3, 3) would make w come out as z + 1.
    r.m.fill(0.0f);
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Camera space looks along +Z, so w is +z and depth grows with distance.
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    // With zNear 1 and zFar 3 the two depth terms are 2 and -3: z = 1 gives (2 - 3) / 1 = -1, z =
    // 3 gives (6 - 3) / 3 = 1.
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Starts from identity, so the bottom row keeps w at 1.
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    return FromGlm(ToGlm(a) * ToGlm(b));
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    const glm::vec4 r = ToGlm(a) * glm::vec4(v.x, v.y, v.z, v.w);
    return {r.x, r.y, r.z, r.w};
}

}  // namespace eng
