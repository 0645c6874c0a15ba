/*
 * Passes the stick's direction on to a shared vector, frame by frame, once the pull is long enough
 * to count.
 */
#include "game/input/InputRetriever.h"

#include "engine/registry/TypeBuilder.h"

namespace game {

namespace {
constexpr float kMinimumPull = 0.1f;
} // namespace

void InputRetriever::Update() {
    const engine::Joystick* joystick = joystickTarget.get();
    auto* target = direction.get();
    if (joystick == nullptr || target == nullptr) {
        return;
    }
    const engine::Vec2 pulled = joystick->Direction();
    // Length is tested, not each axis: (0.08, 0.08) is about 0.113 long and passes, while (0.06,
    // 0.06) at about 0.085 does not.
    if (glm::length(pulled) > kMinimumPull) {
        target->SetValue(pulled);
    }
}

void InputRetriever::Describe(engine::TypeBuilder& t) {
    t.Field("joystickTarget", &InputRetriever::joystickTarget);
    t.Field("direction", &InputRetriever::direction);
}

} // namespace game
