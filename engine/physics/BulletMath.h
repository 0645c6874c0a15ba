/*
 * Converts vectors, quaternions and transforms between glm and Bullet component by component.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/math/Math.h"

namespace engine {

// Conversions between our math types and Bullet's. Internal to engine/physics.

inline btVector3 ToBullet(const Vec3& v) {
    return {v.x, v.y, v.z};
}

inline btQuaternion ToBullet(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}

inline btTransform ToBullet(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline Quat FromBullet(const btQuaternion& q) {
    // glm's constructor takes w first, Bullet's takes it last. Normalizing keeps the result at
    // unit length when rounding has drifted.
    return glm::normalize(Quat(q.w(), q.x(), q.y(), q.z()));
}

} // namespace engine
