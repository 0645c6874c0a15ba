/*
 * Turns its object at a fixed rate: 120 degrees per second is 2 degrees in a frame of 1/60 s, and
 * a full turn in 3 s.
 */
#include "game/utility/DevCameraRotator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void DevCameraRotator::Update() {
    const float degrees = kDegreesPerSecond * engine::Time::deltaTime();
    const engine::Quat step = glm::angleAxis(glm::radians(degrees), engine::math::Up);
    transform().setLocalRotation(transform().localRotation() * step);
}

} // namespace game
