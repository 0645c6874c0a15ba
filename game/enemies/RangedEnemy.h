#pragma once

#include "engine/core/Ref.h"
#include "game/enemies/WalkingEnemy.h"

namespace engine {
class SceneObject;
class TypeBuilder;
} // namespace engine

namespace game {

class Projectile;

// Walks until the player is within shooting range, then stops, turns to the player and fires a
// bullet at a fixed rate. The time gathered toward the next shot goes back to zero whenever the
// player leaves the range.
class RangedEnemy : public WalkingEnemy {
public:
    engine::Ref<Projectile> projectileTemplate;
    // Muzzle: bullets start at its position and rotation.
    engine::Ref<engine::SceneObject> bulletParent;
    // Units per second.
    float bulletSpeed = 5.0f;

    RangedEnemy() { minAttackDistance = 6.0f; }

    static void Describe(engine::TypeBuilder& t);

protected:
    std::string DefaultKindName() const override { return "Ranged Enemy"; }
    void ActOnPlayer() override { Shoot(); }
    bool KeepsGatheredTime() const override { return false; }

private:
    void Shoot();
};

} // namespace game
