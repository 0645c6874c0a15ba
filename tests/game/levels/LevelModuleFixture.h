/*
 * Generates a small level module as JSON documents, loads it into a test world and records what
 * its channels carry. A test fills in a Module, may write to the store, calls Load, and then steps
 * frames or calls the components directly. In the generated scene a raise of RequestLevel reaches
 * the loader, and a raise of Unlocked makes the save manager settle the index and then count the
 * level. Refusal replaces Load where the documents are expected to be rejected.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/EventChannel.h"
#include "engine/assets/SharedVariable.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/AssetRegistry.h"
#include "engine/store/KeyValueStore.h"
#include "game/levels/LevelLoaderAsync.h"
#include "game/levels/LevelManagerDebugger.h"
#include "game/levels/LevelSaveManager.h"

#include "tests/support/TestWorld.h"

namespace game::testing {

// A level module as the shell scene holds it: the debugger, the save manager and the loader on one
// object, wired through channels, over a set of tiny level templates "L0", "L1", ...
class LevelModuleFixture : public ::testing::Test {
protected:
    struct Module {
        int levels = 5;
        // JSON text of an integer array, pasted into the Skips asset as it stands.
        std::string skips = "[]";
        // Pasted behind the component's last field, so a value that isn't empty has to begin with
        // a comma, as in , "forceLevel": true. The same holds for loaderExtra.
        std::string debuggerExtra;
        std::string loaderExtra;
        // Pasted between JSON quotes without escaping, so a backslash sequence in it is
        // interpreted by the JSON parser.
        std::string saveKey = "LevelIndex";
    };

    engine::KeyValueStore& store() { return world().GetService<engine::KeyValueStore>(); }

    // Starts over with an empty world (and an empty in-memory store), for tables of cases.
    void Reset() {
        // The component pointers are not reset here: they belong to the old world until the next
        // Load sets them again.
        requests.clear();
        announced.clear();
        loadedAt.clear();
        _test.reset(); // one world at a time: the old one goes first
        _test = std::make_unique<::test::TestWorld>();
    }

    // The templates come first, with L0 at index 0, followed by the assets and the scene. Tests
    // rely on this order when they replace or remove a template by its index before loading.
    static std::vector<engine::ContentLoader::Document> Documents(const Module& m) {
        std::string levelItems;
        std::vector<engine::ContentLoader::Document> docs;
        for (int i = 0; i < m.levels; ++i) {
            const std::string name = "L" + std::to_string(i);
            // The comma goes before each item but the first, so two levels give {"template":
            // "L0"},{"template": "L1"}. JSON allows no trailing comma.
            levelItems += (i ? "," : "") + std::string(R"({"template": ")") + name + "\"}";
            // Each template stands at x equal to its index, L2 at (2, 0, 0), so a test can tell
            // whether an instance kept its template's place.
            docs.push_back({"templates/" + name + ".json", engine::ContentLoader::DocumentKind::Template,
                            R"({"name": ")" + name + R"(", "position": [)" + std::to_string(i) +
                                ", 0, 0], \"components\": [{\"type\": \"LevelController\"}]}"});
        }
        // These asset names are looked up as strings by Load, Variable and Instance, so a renamed
        // asset has to be changed there too.
        docs.push_back({"assets/levels.json", engine::ContentLoader::DocumentKind::Assets, R"({"assets": [
            {"name": "LevelSet", "type": "SceneObjectList", "items": [)" + levelItems + R"(]},
            {"name": "Skips", "type": "IntList", "items": )" + m.skips + R"(},
            {"name": "CurrentLevel", "type": "IntVariable"},
            {"name": "LevelsPlayed", "type": "IntVariable"},
            {"name": "RequestLevel", "type": "IntEvent"},
            {"name": "Unlocked", "type": "EventChannel"},
            {"name": "DataLoaded", "type": "IntEvent"},
            {"name": "LevelLoaded", "type": "EventChannel"},
            {"name": "LevelObject", "type": "SceneObjectVariable"}
        ]})"});
        // LoadPlayerPref runs on awake, so stored values have to be in place before Load. The
        // responses to Unlocked are listed with the index update ahead of the played count.
        docs.push_back({"scene.json", engine::ContentLoader::DocumentKind::Scene,
                        R"({"objects": [
            {"name": "Levels", "components": [
                {"type": "LevelManagerDebugger", "levelSet": "LevelSet", "currentLevel": {"variable": "CurrentLevel"},
                 "requestLevel": "RequestLevel", "unlockedNewLevel": "Unlocked", "skippableLevelsIndex": "Skips")" +
                            m.debuggerExtra + R"(},
                {"type": "LevelSaveManager", "dataLoaded": "DataLoaded", "currentLevel": "CurrentLevel",
                 "levelsPlayed": "LevelsPlayed", "saveKey": ")" +
                            m.saveKey + R"("},
                {"type": "LevelLoaderAsync", "onLevelLoaded": "LevelLoaded", "currentLevelObject": "LevelObject")" +
                            m.loaderExtra + R"(},
                {"type": "LifecycleCallbacks", "onAwake": [
                    {"object": "Levels", "component": "LevelSaveManager", "operation": "LoadPlayerPref"}]},
                {"type": "ChannelListener", "channel": "RequestLevel", "responses": [
                    {"object": "Levels", "component": "LevelLoaderAsync", "operation": "StartLoadingLevel"}]},
                {"type": "ChannelListener", "channel": "Unlocked", "responses": [
                    {"object": "Levels", "component": "LevelSaveManager", "operation": "UpdatePlayerPref"},
                    {"object": "Levels", "component": "LevelSaveManager", "operation": "UpdatePlayerTotalLevel"}]}
            ]}
        ]})"});
        return docs;
    }

    // A failed ASSERT leaves this function but not the test that called it. The listeners go on
    // after loading, so whatever is raised while the documents load is not recorded.
    void Load(const Module& m) {
        engine::ContentLoader loader(world());
        ASSERT_TRUE(loader.LoadDocuments(Documents(m))) << loader.ErrorReport();
        debugger = world().FindObjectOfType<LevelManagerDebugger>();
        save = world().FindObjectOfType<LevelSaveManager>();
        levelLoader = world().FindObjectOfType<LevelLoaderAsync>();
        Count("LevelLoaded", loadedAt);
        world().assets().Find<engine::EventChannel<int>>("RequestLevel")->Register(this, [this](int level) {
            requests.push_back(level);
        });
        world().assets().Find<engine::EventChannel<int>>("DataLoaded")->Register(this, [this](int level) {
            announced.push_back(level);
        });
    }

    // Errors of loading `m`, joined.
    std::string Refusal(const Module& m) {
        engine::ContentLoader loader(world());
        EXPECT_FALSE(loader.LoadDocuments(Documents(m)));
        return loader.ErrorReport();
    }

    // The vector's address is the listener's key and the vector is captured by reference, so it
    // has to outlive the channel. frame() is still 0 during the first step, hence the added 1.
    void Count(const std::string& channel, std::vector<std::int64_t>& frames) {
        world().assets().Find<engine::EventChannel<>>(channel)->Register(
            &frames, [this, &frames] { frames.push_back(_test->frame() + 1); }); // the frame being stepped
    }

    int Current() { return Variable("CurrentLevel").Value(); }
    int Played() { return Variable("LevelsPlayed").Value(); }
    // The lookup result is dereferenced directly, so Load has to come first and the name must be
    // among the generated assets.
    engine::SharedVariable<int>& Variable(const std::string& name) {
        return *world().assets().Find<engine::SharedVariable<int>>(name);
    }
    // The live level instance's name, or "" when there is none.
    std::string Instance() {
        const auto* object = world().assets().Find<SceneObjectVariable>("LevelObject");
        return object->Value() ? object->Value()->name() : "";
    }
    // Looks up the names L0 to L9 and counts each at most once, so two copies of the same level
    // still count as one.
    int LiveLevels() {
        int n = 0;
        for (int i = 0; i < 10; ++i) {
            n += world().Find("L" + std::to_string(i)) != nullptr ? 1 : 0;
        }
        return n;
    }

    ::test::TestWorld& test() { return *_test; }
    engine::World& world() { return _test->world(); }

    std::unique_ptr<::test::TestWorld> _test = std::make_unique<::test::TestWorld>();
    LevelManagerDebugger* debugger = nullptr;
    LevelSaveManager* save = nullptr;
    LevelLoaderAsync* levelLoader = nullptr;
    // Level indices carried by RequestLevel, in order.
    std::vector<int> requests;
    // Level indices carried by DataLoaded since Load returned.
    std::vector<int> announced;
    // The number of the frame in which each LevelLoaded came.
    std::vector<std::int64_t> loadedAt;
};

} // namespace game::testing
