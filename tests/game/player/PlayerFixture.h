/*
 * Sets up a small running game for the player tests and hands them the means to drive it. The
 * constructor wires assets, manager, arena and player in that order, switches the game to Playing
 * and runs one frame, so a test body begins with components that have already started.
 * ControllablePlayer only widens access to inherited settings and adds no behaviour. Tests then
 * advance time through Step() and read or place the player directly.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/assets/SharedVariable.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/player/PlayerMovement.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TouchWorld.h"

namespace game::testing {

// A PlayerController whose authored settings a test may set.
class ControllablePlayer : public PlayerController {
public:
    using PlayerController::AimDirection;
    using PlayerController::aiming;
    using PlayerController::canRotate;
    using PlayerController::dashType;
    using PlayerController::enemyLayer;
    using PlayerController::maxSlingForce;
    using PlayerController::minDistanceToTriggerDash;
    using PlayerController::positionBeforeDash;
};

// A 20 x 20 arena on a navigation mesh with a wall whose walkable edge is at x = 4.4, a game manager
// in Playing, and a player at the origin with controller, movement and level system. Frames are
// 1/50 s, one fixed step each. Touches come from a script.
class PlayerFixture : public ::testing::Test {
public:
    // The wall is centred on x = 5.5 and 1 unit thick, so its face is at 5.0. The mesh ends 0.6
    // before that, and a change to the wall's place or size has to be carried over here.
    static constexpr float kWallEdge = 4.4f;

protected:
    PlayerFixture() {
        engine::AssetRegistry& assets = world().assets();
        auto* changed = assets.Create<OnChangeGameStateEvent>("OnChangeGameState");
        auto* state = assets.Create<GameStateVariable>("GameState");
        // Variable and manager share this one channel, so both speak to the same listeners.
        state->changeChannel = changed;
        aim = assets.Create<engine::SharedVariable<engine::Vec2>>("AimDirection");

        // Staged objects stay inactive until Activate(), which leaves room to fill in the
        // manager's references before it comes alive.
        engine::SceneObject* managerObject = world().CreateStaged("GameManager");
        auto* manager = managerObject->AddComponent<GameManager>();
        manager->gameStateVariable = state;
        manager->onChangeGameStateEvent = changed;
        manager->TrackLevelProgressionStarted = assets.Create<engine::EventChannel<>>("TrackStarted");
        manager->TrackLevelProgressionFail = assets.Create<engine::EventChannel<>>("TrackFail");
        world().Activate(*managerObject);

        engine::SceneObject* arena = world().CreateStaged("Arena");
        arena->AddComponent<engine::NavMeshSurface>();
        engine::SceneObject* wall = world().CreateStaged("Wall", arena);
        wall->transform().setLocalPosition({5.5f, 1.0f, 0.0f});
        wall->AddComponent<engine::NavMeshObstacle>()->size = {1.0f, 2.0f, 10.0f};

        // The player hangs under the staged arena and comes alive with it, after the links between
        // controller, movement and levels are all set.
        engine::SceneObject* playerObject = world().CreateStaged("Player", arena);
        playerObject->setTag("Player");
        player = playerObject->AddComponent<ControllablePlayer>();
        movement = playerObject->AddComponent<PlayerMovement>();
        levels = playerObject->AddComponent<PlayerLevelSystem>();
        player->movement = movement;
        player->levelSystem = levels;
        player->AimDirection = aim;
        player->maxHealth = 20;
        player->currentHealth = 20;
        movement->playerController = player;
        // Many expected positions in the tests are fractions of these 5 units, such as 2.5 for
        // half a pull.
        movement->dashDistance = 5.0f;
        world().Activate(*arena);
        // Playing has to be set before the tests dash: cooldowns, for one, stand still in other
        // states.
        manager->ChangeGameState(GameState::Playing);
        touch.Step(); // first frame: the mesh is built, everything starts
    }

    engine::World& world() { return touch.world(); }
    void Step(int frames = 1) { touch.Step(frames); }
    engine::Vec3 Position() const { return player->transform().position(); }
    void PlaceAt(const engine::Vec3& p) { player->transform().setPosition(p); }

    ::test::LogCapture log;
    ::test::TouchWorld touch{0.02f};
    // These pointers own nothing. What they point to belongs to the world inside touch and is gone
    // when that world is.
    engine::SharedVariable<engine::Vec2>* aim = nullptr;
    ControllablePlayer* player = nullptr;
    PlayerMovement* movement = nullptr;
    PlayerLevelSystem* levels = nullptr;
};

} // namespace game::testing
