#pragma once

#include <string>

#include "engine/assets/EventChannel.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Hittable.h"
#include "game/flow/GameState.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Base of every enemy: registers with the level 0.5 s after its first frame, follows the
// start of gameplay and the game state, and unregisters when it dies.
class EnemyBase : public Hittable {
public:
    using Hittable::Damage;

    bool dropXpPickup = false;
    int xpAmount = 10;
    engine::Ref<engine::EventChannel<>> OnStartGameplay;
    engine::Ref<engine::EventChannel<>> OnPlayerWin;
    engine::Ref<engine::EventChannel<>> OnPlayerLose;
    bool forcedDie = false;
    bool canMove = true;
    bool canAttack = true;
    bool initialized = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnDie() override;

    virtual void PlayerWin() {}
    virtual void PlayerLose() {}
    virtual void StartGameplay();
    virtual void GameStateChanged(GameState state);
    virtual void SetActionsEnable(bool enable);

    void ForceDeath();
    void SetXPAmount(int enemyXp) { xpAmount = enemyXp; }

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Routine RegisterWithLevel();
    void OnStartGameplayRaised() { StartGameplay(); }
    void OnPlayerWinRaised() { PlayerWin(); }
    void OnPlayerLoseRaised() { PlayerLose(); }
    void OnGameStateChangedRaised(GameState state) { GameStateChanged(state); }
};

} // namespace game
