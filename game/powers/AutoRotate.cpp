/*
 * Accumulates a turn in LateUpdate and writes it to the transform fetched in Awake, then places
 * the object at the followed object's position plus the offset.
 */
#include "game/powers/AutoRotate.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void AutoRotate::SetFollow(engine::SceneObject* followTarget, const engine::Vec3& offset) {
    follow = followTarget;
    followOffset = offset;
}

void AutoRotate::Awake() {
    trs = &transform();
}

void AutoRotate::LateUpdate() {
    // At 90 degrees per second, a frame of 0.5 s adds 45 degrees.
    euler += engine::math::Up * velocity * engine::Time::deltaTime();
    trs->setRotation(engine::math::FromEulerDegrees(euler));
    // Without a followed object the position stays put and the spin goes on.
    if (const engine::SceneObject* target = follow.get()) {
        trs->setPosition(target->transform().position() + followOffset);
    }
}

void AutoRotate::Describe(engine::TypeBuilder& t) {
    t.Field("velocity", &AutoRotate::velocity).Unit("degrees/s");
    t.Field("follow", &AutoRotate::follow);
    t.Field("followOffset", &AutoRotate::followOffset).Unit("wu");
}

} // namespace game
