#pragma once

#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;

// One contact between two solid colliders, as the receiving side sees it. Valid during the
// callback only: keep the values, not the record.
struct Collision {
    // The other side.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The deepest point of the contact (zero on exit).
    Vec3 point{0.0f};
    // Unit normal pointing from the other collider toward the receiver (zero on exit).
    Vec3 normal{0.0f};
    // Receiver's body velocity minus the other's; zero for sides without a dynamic body.
    Vec3 relativeVelocity{0.0f};
};

} // namespace engine
