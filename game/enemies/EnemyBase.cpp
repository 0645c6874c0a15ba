#include "game/enemies/EnemyBase.h"

#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/player/PlayerLevelSystem.h"

namespace game {

namespace {
template <class T>
void Listen(const engine::Ref<engine::EventChannel<>>& channel, T* target, void (T::*handler)()) {
    if (engine::EventChannel<>* c = channel.get()) {
        c->Register(target, handler);
    }
}

template <class T>
void StopListening(const engine::Ref<engine::EventChannel<>>& channel, T* target, void (T::*handler)()) {
    if (engine::EventChannel<>* c = channel.get()) {
        c->Unregister(target, handler);
    }
}
} // namespace

void EnemyBase::Awake() {
    currentHealth = maxHealth;
    Listen(OnStartGameplay, this, &EnemyBase::OnStartGameplayRaised);
    Listen(OnPlayerWin, this, &EnemyBase::OnPlayerWinRaised);
    Listen(OnPlayerLose, this, &EnemyBase::OnPlayerLoseRaised);
    GameManager::OnGameStateChanged.Add(this, &EnemyBase::OnGameStateChangedRaised);
}

void EnemyBase::OnDestroy() {
    StopListening(OnStartGameplay, this, &EnemyBase::OnStartGameplayRaised);
    StopListening(OnPlayerWin, this, &EnemyBase::OnPlayerWinRaised);
    StopListening(OnPlayerLose, this, &EnemyBase::OnPlayerLoseRaised);
    GameManager::OnGameStateChanged.Remove(this, &EnemyBase::OnGameStateChangedRaised);
    Hittable::OnDestroy();
}

void EnemyBase::Start() {
    Hittable::Start();
    StartRoutine(RegisterWithLevel());
}

engine::Routine EnemyBase::RegisterWithLevel() {
    co_await engine::Seconds{0.5f};
    // An enemy killed in its first half second stays out of the level's list: listed dead, it
    // would hold back the win for good.
    if (!isAlive) {
        co_return;
    }
    initialized = true;
    if (LevelController* level = LevelController::Instance()) {
        level->AddEnemy(this);
    }
}

void EnemyBase::StartGameplay() {
    // Enemies of the previous attempt go; those still in their first half second stay.
    if (initialized) {
        gameObject().world().Destroy(&gameObject());
    }
}

void EnemyBase::GameStateChanged(GameState) {}

void EnemyBase::SetActionsEnable(bool enable) {
    if (enable && !stunIdentifiers.empty()) {
        return;
    }
    canAttack = enable;
    canMove = enable;
}

void EnemyBase::ForceDeath() {
    forcedDie = true;
    Damage(1000);
}

void EnemyBase::OnDie() {
    Hittable::OnDie();
    if (LevelController* level = LevelController::Instance()) {
        level->RemoveEnemy(this);
    }
    if (forcedDie) {
        return;
    }
    // Without a pickup to drop, the XP goes straight to the player.
    if (!dropXpPickup) {
        PlayerLevelSystem::OnEnemyKilled.Raise(xpAmount);
    }
}

void EnemyBase::Describe(engine::TypeBuilder& t) {
    Hittable::Describe(t);
    t.Field("dropXpPickup", &EnemyBase::dropXpPickup);
    t.Field("xpAmount", &EnemyBase::xpAmount);
    t.Field("OnStartGameplay", &EnemyBase::OnStartGameplay);
    t.Field("OnPlayerWin", &EnemyBase::OnPlayerWin);
    t.Field("OnPlayerLose", &EnemyBase::OnPlayerLose);
    t.Field("canMove", &EnemyBase::canMove);
    t.Field("canAttack", &EnemyBase::canAttack);
    t.Operation("ForceDeath", &EnemyBase::ForceDeath);
    t.Operation("SetXPAmount", &EnemyBase::SetXPAmount);
}

} // namespace game
