#pragma once

#include "engine/assets/EventChannel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Raises channels for moments the game announces on its process-wide hooks (a dash spent, a kill,
// XP picked up, a level-up, a power chosen), so the shell can wire sounds and haptics to them as
// content. Each channel is optional.
class GameEventRelay : public engine::Component {
public:
    engine::Ref<engine::EventChannel<>> onDash;
    engine::Ref<engine::EventChannel<>> onEnemyKilled;
    engine::Ref<engine::EventChannel<>> onXpPicked;
    engine::Ref<engine::EventChannel<>> onLevelUp;
    engine::Ref<engine::EventChannel<>> onPowerChosen;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    static void RaiseIfAssigned(const engine::Ref<engine::EventChannel<>>& channel);
};

} // namespace game
