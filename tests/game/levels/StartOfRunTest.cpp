// The start of a run as the shell wires it: the level built on the debugger's first frame asks for
// play, and one frame later the loader's announcement reaches the game manager, which starts
// gameplay: state InitialScreen, the start channel resets the level's spawners, timers go.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/AssetRegistry.h"
#include "game/flow/EnemySpawner.h"
#include "game/flow/GameManager.h"

#include "tests/support/TestWorld.h"

namespace game {
namespace {

// Loads three JSON documents held in memory (assets, a level template and a scene) into a test
// world, steps it twice and records what the game state channel and the static start event report.
// Most of the wiring lives in the data: assets, objects, components and operations find each other
// by name, so a name changed in one document must change in the others. The level request and the
// loaded announcement travel over the channels declared here, and the recorded states carry frame
// numbers, which pins the order of the hand-over.
constexpr const char* kAssets = R"({"assets": [
    {"name": "OnChangeGameState", "type": "OnChangeGameStateEvent"},
    {"name": "GameState", "type": "GameStateVariable", "value": "InitialScreen", "changeChannel": "OnChangeGameState"},
    {"name": "OnGameplayStart", "type": "EventChannel"},
    {"name": "Track", "type": "EventChannel"}, {"name": "TrackFail", "type": "EventChannel"},
    {"name": "LevelSet", "type": "SceneObjectList", "items": [{"template": "Yard"}]},
    {"name": "CurrentLevel", "type": "IntVariable"}, {"name": "LevelsPlayed", "type": "IntVariable"},
    {"name": "RequestLevel", "type": "IntEvent"}, {"name": "LevelLoaded", "type": "EventChannel"},
    {"name": "LevelObject", "type": "SceneObjectVariable"}
]})";

// The name matches the template listed in LevelSet. The spawner's OnStartGameplay names the same
// channel asset as the scene's GameManager, which is how the start of gameplay reaches a level
// that is built later.
constexpr const char* kLevel = R"({"name": "Yard", "components": [{"type": "LevelController"}], "children": [
    {"name": "Spawner", "components": [{"type": "EnemySpawner", "timeToSpawn": 100, "maxSpawnCount": 2, "OnStartGameplay": "OnGameplayStart"}]}]})";

// The two ChannelListeners close the chain: RequestLevel calls StartLoadingLevel on the loader,
// and LevelLoaded calls OnLevelLoaded on the GameManager.
constexpr const char* kScene = R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager", "gameStateVariable": "GameState",
        "onChangeGameStateEvent": "OnChangeGameState", "OnGameplayStart": "OnGameplayStart",
        "TrackLevelProgressionStarted": "Track", "TrackLevelProgressionFail": "TrackFail"}]},
    {"name": "Levels", "components": [
        {"type": "LevelManagerDebugger", "levelSet": "LevelSet", "currentLevel": {"variable": "CurrentLevel"},
         "requestLevel": "RequestLevel"},
        {"type": "LevelSaveManager", "currentLevel": "CurrentLevel", "levelsPlayed": "LevelsPlayed"},
        {"type": "LevelLoaderAsync", "onLevelLoaded": "LevelLoaded", "currentLevelObject": "LevelObject"},
        {"type": "ChannelListener", "channel": "RequestLevel", "responses": [
            {"object": "Levels", "component": "LevelLoaderAsync", "operation": "StartLoadingLevel"}]},
        {"type": "ChannelListener", "channel": "LevelLoaded", "responses": [
            {"object": "GameManager", "component": "GameManager", "operation": "OnLevelLoaded"}]}]}
]})";

TEST(StartOfRunTest, TheAnnouncementStartsGameplayOneFrameAfterTheLevelAskedForPlay) {
    test::TestWorld test;
    engine::ContentLoader loader(test.world());
    ASSERT_TRUE(
        loader.LoadDocuments({{"assets/a.json", engine::ContentLoader::DocumentKind::Assets, kAssets},
                              {"templates/Yard.json", engine::ContentLoader::DocumentKind::Template, kLevel},
                              {"scene.json", engine::ContentLoader::DocumentKind::Scene, kScene}}))
        << loader.ErrorReport();
    std::vector<std::string> states;
    // Registered after loading, which creates the channel, and before the first step, so that no
    // change is missed. During the first Step test.frame() still reads 0, hence the + 1 that makes
    // it frame 1.
    test->assets().Find<OnChangeGameStateEvent>("OnChangeGameState")->Register(&states, [&](GameState state) {
        states.push_back(std::string(ToString(state)) + "@" + std::to_string(test.frame() + 1));
    });
    int gameplayStarts = 0;
    // The event is static and outlives this test, so the listener, which refers to a local
    // counter, is taken off again at the end under the same key.
    GameManager::OnGameplayStart.Add(&gameplayStarts, [&] { ++gameplayStarts; });

    test.Step();
    EnemySpawner* spawner = test->FindObjectOfType<EnemySpawner>();
    ASSERT_NE(spawner, nullptr) << "the level is built on the debugger's first frame";
    // A fresh spawner may well count 0 anyway; starting from 1 makes the reset visible.
    spawner->spawnedCount = 1; // as if it had made a copy already
    EXPECT_EQ(states, std::vector<std::string>{"Playing@1"});
    test.Step();
    EXPECT_EQ(states, (std::vector<std::string>{"Playing@1", "InitialScreen@2"}));
    EXPECT_EQ(gameplayStarts, 1);
    EXPECT_EQ(spawner->spawnedCount, 0) << "the start of gameplay restarts the spawners";
    GameManager::OnGameplayStart.Remove(&gameplayStarts);
}

} // namespace
} // namespace game
