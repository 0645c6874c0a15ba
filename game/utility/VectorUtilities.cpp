/*
 * Stateless vector, angle and rotation arithmetic. The degree versions convert and hand over to
 * the radian ones, so the formulas exist once.
 */
#include "game/utility/VectorUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using Opt = std::optional<float>;

namespace {
// Degrees per radian: multiply to get degrees, divide to get radians.
constexpr float kRadToDeg = 57.29578f;
} // namespace

Vec2 VectorUtilities::Change2(Vec2 v, Opt x, Opt y) {
    return Vec2(x.value_or(v.x), y.value_or(v.y));
}

Vec3 VectorUtilities::Change3(Vec3 v, Opt x, Opt y, Opt z) {
    return Vec3(x.value_or(v.x), y.value_or(v.y), z.value_or(v.z));
}

Vec4 VectorUtilities::Change4(Vec4 v, Opt x, Opt y, Opt z, Opt w) {
    return Vec4(x.value_or(v.x), y.value_or(v.y), z.value_or(v.z), w.value_or(v.w));
}

Vec2 VectorUtilities::RotateRad(const Vec2& v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Turns from x towards y: (1, 0) by a quarter turn becomes (0, 1).
    return Vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}

Vec2 VectorUtilities::RotateDeg(const Vec2& v, float angle) {
    return RotateRad(v, angle / kRadToDeg);
}

Vec2 VectorUtilities::CreateVector2AngleRad(float angle) {
    return Vec2(std::cos(angle), std::sin(angle));
}

Vec2 VectorUtilities::CreateVector2AngleDeg(float angle) {
    return CreateVector2AngleRad(angle / kRadToDeg);
}

float VectorUtilities::GetAngleRad(const Vec3& v) {
    // Ignores z; the result lies between -pi and pi.
    return std::atan2(v.y, v.x);
}

float VectorUtilities::GetAngleDeg(const Vec3& v) {
    return GetAngleRad(v) * kRadToDeg;
}

bool VectorUtilities::V3Equal(const Vec3& a, const Vec3& b, float tolerancy) {
    const Vec3 d = a - b;
    // No root is taken, so a tolerancy of 0.01 accepts distances below 0.1. The comparison is
    // strict: at 0 even identical vectors are unequal.
    return glm::dot(d, d) < tolerancy;
}

Vec2 VectorUtilities::XZ(const Vec3& v) {
    return Vec2(v.x, v.z);
}

engine::Quat VectorUtilities::ClampRotation(const engine::Quat& q, const Vec3& bounds) {
    // Dividing by w leaves the tangent of a half angle per axis, which can be clamped in degrees.
    // For 60 degrees about x and a bound of 30, 0.577 becomes 0.268. Bounds must not be negative.
    Vec3 axes(q.x / q.w, q.y / q.w, q.z / q.w);
    for (int i = 0; i < 3; ++i) {
        const float degrees = std::clamp(2.0f * kRadToDeg * std::atan(axes[i]), -bounds[i], bounds[i]);
        axes[i] = std::tan(0.5f * degrees / kRadToDeg);
    }
    const engine::Quat raw(1.0f, axes.x, axes.y, axes.z);
    const float length = glm::length(raw);
    // Written as a negated comparison so that NaN, as from 0 / 0 when w is zero, also ends in the
    // identity.
    if (!(length >= std::numeric_limits<float>::min())) {
        return engine::math::Identity();
    }
    return raw / length;
}

float VectorUtilities::Remap(float value, float from1, float to1, float from2, float to2) {
    // Not clamped: 15 from 0..10 to 0..100 gives 150. from1 and to1 must differ.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

bool VectorUtilities::RoughlyEqual(float a, float b, float threshold) {
    return std::abs(a - b) < threshold;
}

} // namespace game
