#pragma once

#include <optional>

#include "engine/math/Math.h"

namespace game {

// Vectors, angles (radians unless the name says Deg) and rotations. A component left empty keeps
// its value.
class VectorUtilities {
public:
    static engine::Vec2 Change2(engine::Vec2 v, std::optional<float> x = {}, std::optional<float> y = {});
    static engine::Vec3 Change3(engine::Vec3 v, std::optional<float> x = {}, std::optional<float> y = {},
                                std::optional<float> z = {});
    static engine::Vec4 Change4(engine::Vec4 v, std::optional<float> x = {}, std::optional<float> y = {},
                                std::optional<float> z = {}, std::optional<float> w = {});
    static engine::Vec2 RotateRad(const engine::Vec2& v, float angle);
    static engine::Vec2 RotateDeg(const engine::Vec2& v, float angle);
    static engine::Vec2 CreateVector2AngleRad(float angle);
    static engine::Vec2 CreateVector2AngleDeg(float angle);
    static float GetAngleRad(const engine::Vec3& v);
    static float GetAngleDeg(const engine::Vec3& v);
    // `tolerancy` is compared with the squared distance as it is.
    static bool V3Equal(const engine::Vec3& a, const engine::Vec3& b, float tolerancy);
    static engine::Vec2 XZ(const engine::Vec3& v);
    static engine::Quat ClampRotation(const engine::Quat& q, const engine::Vec3& bounds);
    static float Remap(float value, float from1, float to1, float from2, float to2);
    static bool RoughlyEqual(float a, float b, float threshold);
};

} // namespace game
