#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Stops time for the pause menu and starts it again (at 1, not at a slow-motion value before it).
class PauseBehaviour : public engine::Component {
public:
    void SetPauseState(bool isPaused);

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
