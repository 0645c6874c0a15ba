#pragma once

#include "engine/core/Ref.h"
#include "game/enemies/EnemyBase.h"

namespace engine {
class NavMeshAgent;
class TypeBuilder;
} // namespace engine

namespace game {

// Walks to the player on the navigation mesh and, once within reach, hits at a fixed rate. Acts,
// and runs down its stuns, only while alive and Playing.
class MeleeEnemy : public EnemyBase {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    float baseSpeed = 3.5f;
    // Horizontal reach.
    float minAttackDistance = 1.0f;
    int hitDamage = 2;
    // Hits per second.
    float attackSpeed = 1.0f;

protected:
    // Time gathered toward the next hit; kept while the player is out of reach.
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
    void Attack();
};

} // namespace game
