#pragma once

#include "engine/core/ObjectId.h"

namespace engine {

class BodyBinding;
class ColliderBinding;

// What the pair filter, the contact gathering and the queries read from a Bullet object's user
// pointer: the collider it stands for, or the dynamic body whose compound it is.
struct BulletUserData {
    ColliderBinding* collider = nullptr;
    BodyBinding* body = nullptr;
    // Colliders with the same key never meet: the same rigidbody, or the same object without one.
    ObjectId groupKey = NoObject;
    bool trigger = false;
    // A dynamic body's compound (its solid colliders); an empty one meets nothing.
    bool dynamic = false;
    bool empty = false;
};

} // namespace engine
