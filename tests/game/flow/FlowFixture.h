/*
 * Composes a small game world out of JSON strings and gives flow tests a handle on it. Load joins
 * the fixed assets with the test's own templates and objects; after that manager() and Channel()
 * reach what was loaded, and Count() hangs a counter on a channel. UseDt throws the current world
 * away, so it comes first, then Load, then the rest.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "game/flow/GameManager.h"

#include "tests/support/TestWorld.h"

namespace game::testing {

// A world with the flow's channels and one game manager, plus whatever scene objects and
// templates a test adds, loaded through the content loader as the game loads them.
class FlowFixture : public ::testing::Test {
protected:
    static constexpr const char* kAssets = R"({"assets": [
        {"name": "OnChangeGameState", "type": "OnChangeGameStateEvent"},
        {"name": "GameState", "type": "GameStateVariable", "value": "InitialScreen", "changeChannel": "OnChangeGameState"},
        {"name": "OnGameplayStart", "type": "EventChannel"},
        {"name": "OnLevelWin", "type": "EventChannel"},
        {"name": "OnLevelFail", "type": "EventChannel"},
        {"name": "OnLevelRetry", "type": "EventChannel"},
        {"name": "TrackStarted", "type": "EventChannel"},
        {"name": "TrackFail", "type": "EventChannel"}
    ]})";

    // The reference strings must match the asset names in kAssets, so a rename there has to be
    // made here too. The name is pasted in unescaped and may not hold a quote or backslash.
    static std::string Manager(const std::string& name, bool showLosePanel = true) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "GameManager",
            "gameStateVariable": "GameState", "onChangeGameStateEvent": "OnChangeGameState",
            "OnGameplayStart": "OnGameplayStart", "OnLevelWin": "OnLevelWin", "OnLevelFail": "OnLevelFail",
            "OnLevelRetry": "OnLevelRetry", "TrackLevelProgressionStarted": "TrackStarted",
            "TrackLevelProgressionFail": "TrackFail", "shouldShowLosePanel": )" +
               (showLosePanel ? "true" : "false") + "}]}";
    }

    // Loads the flow assets, the given scene objects (JSON object descriptions) and templates.
    void Load(const std::vector<std::string>& objects, const std::vector<std::string>& templates = {}) {
        std::vector<engine::ContentLoader::Document> docs;
        docs.push_back({"assets/flow.json", engine::ContentLoader::DocumentKind::Assets, kAssets});
        for (std::size_t i = 0; i < templates.size(); ++i) {
            docs.push_back({"templates/t" + std::to_string(i) + ".json",
                            engine::ContentLoader::DocumentKind::Template, templates[i]});
        }
        std::string scene = R"({"objects": [)";
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // The comma goes before each object but the first, so an empty list still gives a
            // valid empty array.
            scene += (i ? "," : "") + objects[i];
        }
        scene += "]}";
        docs.push_back({"scene.json", engine::ContentLoader::DocumentKind::Scene, scene});
        engine::ContentLoader loader(world());
        // A fatal assertion returns from Load alone; the calling test's body goes on.
        ASSERT_TRUE(loader.LoadDocuments(std::move(docs))) << loader.ErrorReport();
    }

    // Starts over with a world stepped at `dt`; call before Load.
    void UseDt(float dt) {
        // Without the reset the new world would be built while the old one still lives, as
        // make_unique runs before the assignment.
        _test.reset();
        _test = std::make_unique<::test::TestWorld>(dt);
    }

    ::test::TestWorld& test() { return *_test; }
    engine::World& world() { return _test->world(); }
    // Needs a live manager: Instance() is null once the first one has been destroyed.
    GameManager& manager() { return *GameManager::Instance(); }
    engine::EventChannel<>& Channel(const std::string& name) {
        return *world().assets().Find<engine::EventChannel<>>(name);
    }

    // Counts raises of a named channel from now on.
    int* Count(const std::string& name) {
        // Each counter has its own heap cell, so the pointer held by the callback and the test
        // survives growth of the vector.
        auto& counter = _counters.emplace_back(std::make_unique<int>(0));
        int* raw = counter.get();
        Channel(name).Register(raw, [raw] { ++*raw; });
        return raw;
    }

private:
    // Declared before the world and so destroyed after it: callbacks registered in the world never
    // outlive their counters.
    std::vector<std::unique_ptr<int>> _counters;
    std::unique_ptr<::test::TestWorld> _test = std::make_unique<::test::TestWorld>();
};

} // namespace game::testing
