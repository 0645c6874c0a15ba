#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

// RGBA colour with float components in 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
};

namespace math {

inline constexpr Vec3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 Right{1.0f, 0.0f, 0.0f};

// Below these a length (or a squared length) counts as zero: no direction can be taken from it.
inline constexpr float kDirectionEpsilon = 1e-5f;
inline constexpr float kLengthEpsilon = 1e-6f;
inline constexpr float kSquaredLengthEpsilon = 1e-10f;

inline Quat Identity() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// `v` scaled to length 1, or zero when it is no longer than `epsilon`.
template <class V> V NormalizedOrZero(const V& v, float epsilon = kDirectionEpsilon) {
    const float length = glm::length(v);
    return length > epsilon ? v / length : V(0.0f);
}

// A colour as the (r, g, b, a) vector shaders take.
inline Vec4 ToVec4(const Color& c) {
    return Vec4(c.r, c.g, c.b, c.a);
}

inline Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// Euler angles in degrees, applied z, then x, then y (yaw last), as level designers expect.
Quat FromEulerDegrees(const Vec3& degrees);
Vec3 ToEulerDegrees(const Quat& rotation);

// Rotation whose forward (+z) points along `forward`, with `up` as the up hint.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);

} // namespace math
} // namespace engine
