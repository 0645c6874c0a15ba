/*
 * Computes a facing rotation and applies it to an object each frame. Facing is static and keeps no
 * state, so LookAtCamera can share it.
 */
#include "game/utility/LookAtTargetObject.h"

#include "engine/core/SceneObject.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

engine::Quat LookAtTargetObject::Facing(const engine::Transform& transform, const engine::Vec3& point,
                                        engine::Vec3 worldUp) {
    // The parameter is a copy, so the replacement does not reach the caller's field.
    if (glm::length(worldUp) == 0.0f) {
        worldUp = engine::math::Up;
    }
    const engine::Vec3 toward = point - transform.position();
    // A direction of almost no length cannot be normalised into a usable forward axis.
    if (glm::length(toward) < engine::math::kLengthEpsilon) {
        return transform.rotation();
    }
    return engine::math::LookRotation(toward, worldUp);
}

void LookAtTargetObject::LateUpdate() {
    const engine::SceneObject* object = target.Value().get();
    if (object == nullptr) {
        return;
    }
    const engine::Quat facing = Facing(transform(), object->transform().position(), worldUp);
    // Multiplied on the right, so postRotation turns about the object's axes as they stand after
    // facing.
    transform().setRotation(facing * engine::math::FromEulerDegrees(postRotation));
}

void LookAtTargetObject::Describe(engine::TypeBuilder& t) {
    t.Field("target", &LookAtTargetObject::target);
    t.Field("worldUp", &LookAtTargetObject::worldUp);
    t.Field("postRotation", &LookAtTargetObject::postRotation).Unit("degrees");
}

} // namespace game
