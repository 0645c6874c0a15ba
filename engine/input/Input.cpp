/*
 * Answers touch queries from the current world's InputSystem, looked up afresh on each call;
 * without a world there are no touches.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

int Input::touchCount() {
    World* world = World::Current();
    return world == nullptr ? 0 : world->GetService<InputSystem>().touchCount();
}

Touch Input::GetTouch(int index) {
    World* world = World::Current();
    if (world == nullptr || index < 0) {
        return {};
    }
    const auto& touches = world->GetService<InputSystem>().touches();
    // The touch is returned by value, so the caller's copy doesn't change when the next frame is
    // sampled.
    return static_cast<std::size_t>(index) < touches.size() ? touches[static_cast<std::size_t>(index)]
                                                            : Touch{};
}

} // namespace engine
