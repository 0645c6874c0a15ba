#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// At a win, the gems still lying in the arena fly to the player. Their XP counts at once, so that the
// build a won level hands on holds it; the gems only finish the journey.
class GemSweep : public engine::Component {
public:
    // Bound to the level's win.
    void CollectAll();

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
