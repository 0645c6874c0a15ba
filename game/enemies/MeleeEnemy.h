#pragma once

#include "game/enemies/WalkingEnemy.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Walks to the player and, once within reach, hits at a fixed rate. The time gathered toward the
// next hit is kept while the player is out of reach. Each blow winds up for `windUp` seconds first
// (the body squashes and glows, through a WindUpTell when it has one): a player who dashes out of
// reach meanwhile is not hit.
class MeleeEnemy : public WalkingEnemy {
public:
    float windUp = 0.3f;

    static void Describe(engine::TypeBuilder& t);

protected:
    std::string DefaultKindName() const override { return "Melee Enemy"; }
    void ActOnPlayer() override { Attack(); }
    bool KeepsGatheredTime() const override { return true; }
    float WindUpTime() const override { return windUp; }
    void BeginWindUp() override;
    void EndWindUp(bool escaped) override;

private:
    void Attack();
};

} // namespace game
