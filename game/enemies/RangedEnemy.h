#pragma once

#include "engine/core/Ref.h"
#include "game/enemies/EnemyBase.h"

namespace engine {
class NavMeshAgent;
class Transform;
class TypeBuilder;
} // namespace engine

namespace game {

class Projectile;

// Walks until the player is within shooting range, then stops, turns to the player and fires a
// bullet at a fixed rate. Acts, and runs down its stuns, only while alive and Playing.
class RangedEnemy : public EnemyBase {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<Projectile> projectileTemplate;
    // Muzzle: bullets start at its position and rotation.
    engine::Ref<engine::SceneObject> bulletParent;
    float baseSpeed = 3.5f;
    // Horizontal shooting range.
    float minAttackDistance = 6.0f;
    int hitDamage = 2;
    // Shots per second.
    float attackSpeed = 1.0f;
    // Units per second.
    float bulletSpeed = 5.0f;

protected:
    // Time gathered toward the next shot; back to zero whenever the player leaves the range.
    float _attackElapsedTime = 0.0f;

public:
    static constexpr float kDestroyDelay = 2.0f;

    void Awake() override;
    void Update() override;
    void OnDie() override;
    void GameStateChanged(GameState state) override;

    static void Describe(engine::TypeBuilder& t);

private:
    void MoveTowardPlayer();
    void Shoot();
};

} // namespace game
