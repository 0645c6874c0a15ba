#include "game/input/InputManager_PlayerMovementTest.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void InputManager_PlayerMovementTest::Update() {
    const float h = horizontal ? horizontal->Value() : 0.0f;
    const float v = vertical ? vertical->Value() : 0.0f;
    engine::Transform& t = transform();
    const engine::Vec3 move = speed * engine::Time::deltaTime() * (h * t.right() + v * t.forward());
    // The world-space vector is applied along the object's own axes, so a turned object turns it twice.
    t.setPosition(t.position() + t.rotation() * move);
}

void InputManager_PlayerMovementTest::Describe(engine::TypeBuilder& t) {
    t.Field("horizontal", &InputManager_PlayerMovementTest::horizontal);
    t.Field("vertical", &InputManager_PlayerMovementTest::vertical);
    t.Field("speed", &InputManager_PlayerMovementTest::speed).Unit("wu/s");
}

} // namespace game
