#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/EnemyBase.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// A training target: never moves or attacks, shows each hit as a rising number, falls when
// killed (giving its XP) and stands up again `timeToReset` seconds later. It never registers with
// the level, so it never holds back a win, and has no per-frame behaviour: effect timers applied to
// it never run down.
class Dummy : public EnemyBase {
public:
    float timeToReset = 10.0f;
    // The visible body, hidden while the dummy is down.
    engine::Ref<engine::SceneObject> visual;

    // In place of the enemy start routine: nothing.
    void Start() override {}
    void OnDamage(int damageValue) override;
    void OnDie() override;
    void ResetDummy();

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
