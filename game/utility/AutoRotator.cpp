/*
 * Turns the object a little each frame, scaled by frame time so the rate does not depend on frame
 * rate.
 */
#include "game/utility/AutoRotator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void AutoRotator::Update() {
    const engine::Quat step = engine::math::FromEulerDegrees(Speed * engine::Time::deltaTime());
    // Multiplying the step on the right turns about the object's own axes, not its parent's.
    transform().setLocalRotation(transform().localRotation() * step);
}

void AutoRotator::Describe(engine::TypeBuilder& t) {
    t.Field("Speed", &AutoRotator::Speed).Unit("degrees/s");
}

} // namespace game
