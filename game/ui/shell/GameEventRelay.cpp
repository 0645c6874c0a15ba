/*
 * Listens to static hooks of the movement, levelling and enemy classes and turns each announcement
 * into a raise of the matching channel. Awake adds the handlers with this component as their key,
 * and OnDestroy removes them by the same key. Level-ups and enemy hits pass a check first; the
 * other four go straight through, dropping any payload the hook carries.
 */
#include "game/ui/shell/GameEventRelay.h"

#include "engine/registry/TypeBuilder.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/player/PlayerMovement.h"

namespace game {

void GameEventRelay::RaiseIfAssigned(const engine::Ref<engine::EventChannel<>>& channel) {
    if (engine::EventChannel<>* c = channel.get()) {
        c->Raise();
    }
}

// The handlers capture `this`, so a hook added here also needs its Remove in OnDestroy, or it
// could call into a destroyed component.
void GameEventRelay::Awake() {
    PlayerMovement::OnDashStarted.Add(this, [this] { RaiseIfAssigned(onDash); });
    PlayerLevelSystem::OnEnemyKilled.Add(this, [this](int) { RaiseIfAssigned(onEnemyKilled); });
    PlayerLevelSystem::OnReceiveXP.Add(this, [this](int) { RaiseIfAssigned(onXpPicked); });
    PlayerLevelSystem::OnLevelUp.Add(this, [this] {
        // The first power of a level is no level gained: no chime.
        const PlayerController* player = PlayerController::Instance();
        const PlayerLevelSystem* levels = player != nullptr ? player->LevelSystem() : nullptr;
        // A missing player or level system still lets the raise through; only a confirmed start
        // grant holds it back.
        if (levels == nullptr || !levels->LevelUpIsStartGrant()) {
            RaiseIfAssigned(onLevelUp);
        }
    });
    PlayerLevelSystem::OnEndChoosePower.Add(this, [this] { RaiseIfAssigned(onPowerChosen); });
    EnemyBase::OnAnyEnemyDamaged.Add(this, [this](int) {
        // Allow records the time when it passes, so ask it once per hit. With 0.1 s, hits at 0,
        // 0.05 and 0.12 raise on the first and third: a refused hit does not restart the wait.
        if (_enemyHits.Allow(enemyHitInterval)) {
            RaiseIfAssigned(onEnemyHit);
        }
    });
}

void GameEventRelay::OnDestroy() {
    PlayerMovement::OnDashStarted.Remove(this);
    PlayerLevelSystem::OnEnemyKilled.Remove(this);
    PlayerLevelSystem::OnReceiveXP.Remove(this);
    PlayerLevelSystem::OnLevelUp.Remove(this);
    PlayerLevelSystem::OnEndChoosePower.Remove(this);
    EnemyBase::OnAnyEnemyDamaged.Remove(this);
}

void GameEventRelay::Describe(engine::TypeBuilder& t) {
    t.Field("onDash", &GameEventRelay::onDash);
    t.Field("onEnemyKilled", &GameEventRelay::onEnemyKilled);
    t.Field("onXpPicked", &GameEventRelay::onXpPicked);
    t.Field("onLevelUp", &GameEventRelay::onLevelUp);
    t.Field("onPowerChosen", &GameEventRelay::onPowerChosen);
    t.Field("onEnemyHit", &GameEventRelay::onEnemyHit);
    t.Field("enemyHitInterval", &GameEventRelay::enemyHitInterval).AtLeast(0).Unit("s");
}

} // namespace game
