#pragma once

#include "engine/math/Math.h"

namespace engine {

// A procedural pose of a character's body, as an offset from its rest placement in the
// character's own frame (forward +z): a shift in metres and a turn in degrees about x (pitch,
// positive leans forward), y (yaw) and z (roll).
struct BodyPose {
    Vec3 offset{0.0f};
    Vec3 degrees{0.0f};

    BodyPose operator+(const BodyPose& other) const {
        return {offset + other.offset, degrees + other.degrees};
    }
    BodyPose operator*(float weight) const { return {offset * weight, degrees * weight}; }
    bool operator==(const BodyPose&) const = default;

    static BodyPose Lerp(const BodyPose& a, const BodyPose& b, float t) { return a + (b + a * -1.0f) * t; }
};

} // namespace engine
