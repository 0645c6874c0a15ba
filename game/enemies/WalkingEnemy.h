#pragma once

#include "engine/core/Ref.h"
#include "game/enemies/EnemyBase.h"

namespace engine {
class NavMeshAgent;
class TypeBuilder;
} // namespace engine

namespace game {

// What the melee and the ranged enemy share: walk to the player on the navigation mesh until it is
// within `minAttackDistance` on the ground plane, then stand and act on it `attackSpeed` times a
// second. Acts, and runs down its stuns, only while alive and Playing.
class WalkingEnemy : public EnemyBase {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    float baseSpeed = 3.5f;
    // Horizontal reach or range.
    float minAttackDistance = 1.0f;
    int hitDamage = 2;
    // Acts per second.
    float attackSpeed = 1.0f;

    static constexpr float kDestroyDelay = 2.0f;

    void Awake() override;
    void Update() override;
    void OnDie() override;
    void GameStateChanged(GameState state) override;

    static void Describe(engine::TypeBuilder& t);

protected:
    // The hit or the shot, once enough time has gathered within reach.
    virtual void ActOnPlayer() = 0;
    // Whether the gathered time survives the player stepping out of reach.
    virtual bool KeepsGatheredTime() const = 0;
    // Seconds before the act during which the enemy shows it is coming; 0 shows nothing.
    virtual float WindUpTime() const { return 0.0f; }
    // The wind-up starts, or stops before its act (`escaped`: the player left the reach).
    virtual void BeginWindUp() {}
    virtual void EndWindUp(bool escaped) { (void)escaped; }

    // Time gathered toward the next act.
    float _attackElapsedTime = 0.0f;

private:
    void MoveTowardPlayer();
    void Halt();
    void StandStill();
    void GatherTowardAct();
    void LeaveReach();

    bool _windingUp = false;
};

} // namespace game
