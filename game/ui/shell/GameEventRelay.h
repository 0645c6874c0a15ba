#pragma once

#include "engine/assets/EventChannel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/shell/RateLimit.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Raises channels for moments the game announces on its static hooks (a dash spent, a kill,
// XP picked up, a level-up, a power chosen, an enemy hurt), so the shell can wire sounds and haptics
// to them as content. Each channel is optional. Enemy hits come in bursts (a fist ring, a crowd
// burning), so they pass at most once per `enemyHitInterval`.
class GameEventRelay : public engine::Component {
public:
    engine::Ref<engine::EventChannel<>> onDash;
    engine::Ref<engine::EventChannel<>> onEnemyKilled;
    engine::Ref<engine::EventChannel<>> onXpPicked;
    engine::Ref<engine::EventChannel<>> onLevelUp;
    engine::Ref<engine::EventChannel<>> onPowerChosen;
    engine::Ref<engine::EventChannel<>> onEnemyHit;
    float enemyHitInterval = 0.1f; // real time

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    static void RaiseIfAssigned(const engine::Ref<engine::EventChannel<>>& channel);

    RateLimit _enemyHits;
};

} // namespace game
