/*
 * Converts between Euler angles and quaternions and builds look rotations.
 */
#include "engine/math/Math.h"

#include <cmath>

namespace engine::math {

Quat FromEulerDegrees(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat yaw = glm::angleAxis(r.y, Up);
    const Quat pitch = glm::angleAxis(r.x, Right);
    const Quat roll = glm::angleAxis(r.z, Forward);
    // The rightmost factor acts first, hence roll, pitch, yaw.
    return glm::normalize(yaw * pitch * roll);
}

Vec3 ToEulerDegrees(const Quat& q) {
    // Inverse of FromEulerDegrees (yaw * pitch * roll).
    const glm::mat3 m = glm::mat3_cast(q);
    // Matrices are indexed column first. Rounding can push the sine past 1, where asin gives NaN.
    const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near straight up or down, yaw and roll turn about the same axis, so roll stays 0 and yaw
        // carries the whole turn.
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    return glm::degrees(Vec3(pitch, yaw, roll));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float length = glm::length(forward);
    if (length < kLengthEpsilon) {
        return Identity();
    }
    const Vec3 f = forward / length;
    Vec3 r = glm::cross(up, f);
    // `up` is parallel to `forward` or near zero, so -z serves as the up hint instead.
    if (glm::length(r) < kLengthEpsilon) {
        r = glm::cross(Vec3(0.0f, 0.0f, -1.0f), f);
        if (glm::length(r) < kLengthEpsilon) {
            r = Right;
        }
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

} // namespace engine::math
