/*
 * Supplies the core tests with a running world, a GameManager in the Playing state and a Hittable
 * that logs what happens to it. The fixture's constructor builds the manager, MakeTarget adds
 * targets, and Step then advances the world by frames. Tests read the log from events and damages
 * afterwards.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/EventChannel.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/Hittable.h"
#include "game/flow/GameManager.h"

#include "tests/support/TestWorld.h"

namespace game::testing {

// A Hittable that advances its own timers every frame, as enemies and the player do, and records
// what its hooks see, as "<frame>:<event>".
class TestTarget : public Hittable {
public:
    using Hittable::burnFX;
    using Hittable::canTakeDamage;
    using Hittable::lastDamageDirection;

    // Turned off by a test that wants to call UpdateAllTimers itself, without the frame adding a
    // walk of its own.
    bool advanceTimers = true;
    std::vector<std::pair<long long, int>> damages; // frame, amount
    std::vector<std::string> events;

    void Update() override {
        if (advanceTimers) {
            UpdateAllTimers();
        }
    }
    void OnHeal() override { events.push_back("heal"); }
    void OnDamage(int damageValue) override {
        damages.emplace_back(engine::Time::frameCount(), damageValue);
        events.push_back("damage " + std::to_string(damageValue));
    }
    // Of the three hooks this one also calls the base, after logging, so "die" stands before
    // anything the base does at death.
    void OnDie() override {
        events.push_back("die");
        Hittable::OnDie();
    }
};

// A world stepped at 60 fps with a game manager built in code, in the Playing state.
class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() {
        engine::AssetRegistry& assets = world().assets();
        auto* changed = assets.Create<OnChangeGameStateEvent>("OnChangeGameState");
        auto* state = assets.Create<GameStateVariable>("GameState");
        state->changeChannel = changed;
        // Staged first and activated after its fields are set, so that the manager has its state
        // variable and channels in place when it comes alive. The variable and the manager share
        // one change channel.
        engine::SceneObject* object = world().CreateStaged("GameManager");
        auto* manager = object->AddComponent<GameManager>();
        manager->gameStateVariable = state;
        manager->onChangeGameStateEvent = changed;
        manager->TrackLevelProgressionStarted = assets.Create<engine::EventChannel<>>("TrackStarted");
        manager->TrackLevelProgressionFail = assets.Create<engine::EventChannel<>>("TrackFail");
        world().Activate(*object);
        manager->ChangeGameState(GameState::Playing);
    }

    engine::World& world() { return _test.world(); }
    void Step(int frames = 1) { _test.Step(frames); }
    long long Frame() const { return _test.frame(); }
    GameManager& Manager() { return *GameManager::Instance(); }

    template <class T = TestTarget> T* MakeTarget(const std::string& name, int maxHealth = 100) {
        engine::SceneObject* object = world().CreateStaged(name);
        auto* target = object->AddComponent<T>();
        // Set before activation because the target takes its starting health from it then; set
        // later, currentHealth would keep the old value.
        target->maxHealth = maxHealth;
        world().Activate(*object);
        return target;
    }

private:
    ::test::TestWorld _test;
};

} // namespace game::testing
