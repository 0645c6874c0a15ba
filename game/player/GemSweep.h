#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// At a win, the gems still lying in the arena fly to the player, so that none is left behind on the
// floor. The level is over and its build handed on as it stood: a swept gem brings no XP.
class GemSweep : public engine::Component {
public:
    // Bound to the level's win.
    void CollectAll();

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
