#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Marks an enemy as the elite of its level: the HUD gives it a health bar of its own, under its
// title. Sits beside the enemy's MeleeEnemy or RangedEnemy.
class EliteEnemy : public engine::Component {
public:
    std::string title;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
