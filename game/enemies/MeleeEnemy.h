#pragma once

#include "game/enemies/WalkingEnemy.h"

namespace game {

// Walks to the player and, once within reach, hits at a fixed rate. The time gathered toward the
// next hit is kept while the player is out of reach.
class MeleeEnemy : public WalkingEnemy {
protected:
    std::string DefaultKindName() const override { return "Melee Enemy"; }
    void ActOnPlayer() override { Attack(); }
    bool KeepsGatheredTime() const override { return true; }

private:
    void Attack();
};

} // namespace game
