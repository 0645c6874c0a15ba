// The game's static hooks, instances and flags are the current world's: what one run sets is
// never seen by another world, and a world keeps its own while others come and go.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/core/DamageSource.h"
#include "game/core/FunctionUpdater.h"
#include "game/core/Hittable.h"
#include "game/core/Timer.h"
#include "game/core/UtilClass.h"
#include "game/enemies/EnemyBase.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/Power.h"
#include "game/services/VL_AnalyticsLoader.h"
#include "game/utility/CheckForCameraBlending.h"

#include "tests/support/TestWorld.h"

namespace game::testing {
namespace {

// One piece of static game state: `set` changes it in the current world, and `fresh` tells whether
// it still has its starting value.
struct ContextCase {
    const char* name;
    std::function<void(engine::World&)> set;
    std::function<bool()> fresh;
};

// Serves as the owner key of the handlers added below. Only its address matters.
const int kKey = 0;

// Timers keep their parent to themselves.
struct TimerParent : Timer {
    // Returns a reference to the inherited static itself, so that a case can both assign it and
    // test it.
    static engine::WorldRef<engine::SceneObject>& Get() { return timerParent; }
};

// Each pair must touch the same static, or the checks would prove nothing. A hook counts as fresh
// while it has no handlers. The updater case asks for both an empty list and no marker object,
// since creating one updater sets both. Only the timer case needs the world it is handed, to make
// an object.
std::vector<ContextCase> Cases() {
    return {
        {"GameStateHook",
         [](engine::World&) { GameManager::OnGameStateChanged.Add(&kKey, [](GameState) {}); },
         [] { return GameManager::OnGameStateChanged.Empty(); }},
        {"KillHook", [](engine::World&) { PlayerLevelSystem::OnEnemyKilled.Add(&kKey, [](int) {}); },
         [] { return PlayerLevelSystem::OnEnemyKilled.Empty(); }},
        {"DashHook", [](engine::World&) { PlayerMovement::OnDashStarted.Add(&kKey, [] {}); },
         [] { return PlayerMovement::OnDashStarted.Empty(); }},
        {"EnemyHook", [](engine::World&) { EnemyBase::OnAnyEnemyDamaged.Add(&kKey, [](int) {}); },
         [] { return EnemyBase::OnAnyEnemyDamaged.Empty(); }},
        {"DamageHook", [](engine::World&) { Hittable::OnAnyDamage.Add(&kKey, [](Hittable&, int, bool) {}); },
         [] { return Hittable::OnAnyDamage.Empty(); }},
        {"PowerHook", [](engine::World&) { Power::OnPowerFired.Add(&kKey, [](const std::string&) {}); },
         [] { return Power::OnPowerFired.Empty(); }},
        {"CameraHook", [](engine::World&) { CheckForCameraBlending::OnCameraBlendStarted.Add(&kKey, [] {}); },
         [] { return CheckForCameraBlending::OnCameraBlendStarted.Empty(); }},
        {"PointerFlag", [](engine::World&) { UtilClass::pointerIsDown = true; },
         [] { return !UtilClass::pointerIsDown; }},
        {"AnalyticsFlag", [](engine::World&) { VL_AnalyticsLoader::initialized = true; },
         [] { return !VL_AnalyticsLoader::initialized; }},
        {"TimerParent", [](engine::World& w) { TimerParent::Get() = w.CreateObject("Timers"); },
         [] { return !TimerParent::Get(); }},
        {"UpdaterList", [](engine::World&) { FunctionUpdater::Create([] { return false; }, "kept"); },
         [] { return FunctionUpdater::updaterList.empty() && !FunctionUpdater::initObject; }},
    };
}

// Runs every case through two worlds that overlap in time. The newest world is the current one,
// and when it goes the first becomes current again.
TEST(GameContext, WhatOneWorldSetsNoOtherWorldSees) {
    for (const ContextCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        ::test::TestWorld first;
        // Without this check and the one after `set`, a `fresh` that always gave the same answer
        // could pass unnoticed.
        ASSERT_TRUE(c.fresh());
        c.set(first.world());
        ASSERT_FALSE(c.fresh());
        {
            auto second = std::make_unique<::test::TestWorld>();
            EXPECT_TRUE(c.fresh()) << "a second world starts as a fresh process does";
            // Two frames run so that state leaking in during an update would show, not just at
            // creation.
            second->Step(2);
            EXPECT_TRUE(c.fresh());
        }
        // The second world is gone by now, so this reads the first one's value again: neither its
        // creation nor its end may clear it.
        EXPECT_FALSE(c.fresh()) << "the first world keeps its own";
    }
}

// A DamageSource names the source for as long as it lives, and "other" is the answer when none is
// in force. The scopes are nested so that each one ends before its world does.
TEST(GameContext, ADamageScopeNamesTheSourceInItsOwnWorldOnly) {
    ::test::TestWorld first;
    const DamageSource dash("dash");
    EXPECT_EQ(DamageSource::Current(), "dash");
    {
        ::test::TestWorld second;
        // "dash" is still alive here, but it was opened in the first world and must not show in
        // this one.
        EXPECT_EQ(DamageSource::Current(), "other");
        {
            const DamageSource burn("burn");
            EXPECT_EQ(DamageSource::Current(), "burn");
        }
        // The end of "burn" brings back this world's own earlier answer, not the "dash" of the
        // first world.
        EXPECT_EQ(DamageSource::Current(), "other");
    }
    EXPECT_EQ(DamageSource::Current(), "dash");
}

} // namespace
} // namespace game::testing
