// The level debugger and the loader: the first request on the debugger's first frame, instances
// replaced over one or two frames, the announcement a frame after building, the force switch, the
// signal that holds a load back, the order of an advance, and level sets refused at load.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Ref.h"

#include "tests/game/levels/LevelModuleFixture.h"
#include "tests/support/LogCapture.h"

namespace game::testing {
namespace {

using LevelLoaderTest = LevelModuleFixture;

TEST_F(LevelLoaderTest, TheFirstLevelIsBuiltInTheRequestFrameAndAnnouncedOneLater) {
    store().SetInt("LevelIndex", 2);
    Load({});
    EXPECT_EQ(Instance(), "");
    test().Step();
    ASSERT_EQ(requests, std::vector<int>{2});
    EXPECT_EQ(Instance(), "L2");
    EXPECT_EQ(world().Find("L2")->transform().position().x, 2.0f); // at the template's own place
    EXPECT_TRUE(loadedAt.empty());
    test().Step();
    EXPECT_EQ(loadedAt, std::vector<std::int64_t>{2});
}

TEST_F(LevelLoaderTest, ALaterLoadRemovesTheOldInstanceFirstAndAnnouncesTwoFramesAfter) {
    Load({});
    test().Step(3);
    const engine::Ref<engine::SceneObject> first = world().Find("L0");
    ASSERT_TRUE(first);
    debugger->ReloadLevelRaise(); // between frames 3 and 4
    EXPECT_EQ(Instance(), "L0");
    test().Step(); // frame 4: the old instance goes at its end, nothing is built beside it
    EXPECT_EQ(LiveLevels(), 0);
    test().Step(); // frame 5: a fresh copy of the same template
    EXPECT_EQ(LiveLevels(), 1);
    ASSERT_NE(world().Find("L0"), nullptr);
    EXPECT_FALSE(first);
    EXPECT_EQ(loadedAt.size(), 1u);
    test().Step();
    EXPECT_EQ(loadedAt, (std::vector<std::int64_t>{2, 6}));
}

TEST_F(LevelLoaderTest, NextLevelIncreasesAnnouncesThenRequestsTheSettledIndex) {
    Module m;
    m.levels = 2;
    store().SetInt("LevelIndex", 1);
    Load(m);
    test().Step(2);
    std::vector<std::string> order;
    world().assets().Find<engine::EventChannel<>>("Unlocked")->Register(&order, [&] {
        order.push_back("unlocked");
    });
    world().assets().Find<engine::EventChannel<int>>("RequestLevel")->Register(&order, [&](int level) {
        order.push_back("request " + std::to_string(level));
    });
    debugger->NextLevelRaise();
    // The raise to 2 is wrapped by the save manager before the request reads the index again.
    EXPECT_EQ(order, (std::vector<std::string>{"unlocked", "request 0"}));
    EXPECT_EQ(store().GetInt("LevelIndex", -1), 0);
    EXPECT_EQ(Played(), 2);
    test().Step(3);
    EXPECT_EQ(Instance(), "L0");
}

TEST_F(LevelLoaderTest, TheForceSwitchOverridesTheStoredLevel) {
    store().SetInt("LevelIndex", 1);
    Module m;
    m.debuggerExtra = R"(, "forceLevel": true, "forceLevelIndex": 4)";
    Load(m);
    test().Step();
    EXPECT_EQ(requests, std::vector<int>{4});
    EXPECT_EQ(Current(), 4);
    EXPECT_EQ(Instance(), "L4");
}

TEST_F(LevelLoaderTest, WaitingForTheSignalKeepsOnlyTheLastRequest) {
    Module m;
    m.loaderExtra = R"(, "waitSignalBeforeLoad": true)";
    Load(m);
    test().Step(2);
    EXPECT_EQ(LiveLevels(), 0);
    levelLoader->StartLoadingLevel(2);
    levelLoader->StartLoadingLevel(3);
    test().Step(2);
    EXPECT_EQ(LiveLevels(), 0);
    levelLoader->LoadAfterSignal();
    EXPECT_EQ(Instance(), "L3");
    EXPECT_EQ(LiveLevels(), 1);
}

TEST_F(LevelLoaderTest, AnIndexOutsideTheSetLoadsTheFirstLevelWithAWarning) {
    Load({});
    test().Step(2);
    test::LogCapture log;
    levelLoader->StartLoadingLevel(7);
    test().Step(2);
    EXPECT_EQ(Instance(), "L0");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "level 7 is outside the level set of 5"));
}

TEST_F(LevelLoaderTest, LevelSetsThatCannotBePlayedAreRefusedAtLoad) {
    struct Case {
        const char* name;
        Module module;
        const char* reason;
    };
    Module missingTemplate;
    Module outside;
    outside.skips = "[1, 5]";
    Module negative;
    negative.skips = "[-1]";
    Module everything;
    everything.levels = 2;
    everything.skips = "[1, 0]";
    Module forced;
    forced.debuggerExtra = R"(, "forceLevel": true, "forceLevelIndex": 5)";
    const Case cases[] = {
        {"skip index past the set", outside, "holds 5, outside the level set (0 to 4)"},
        {"negative skip index", negative, "holds -1, outside the level set"},
        {"every level skipped", everything, "skips every level"},
        {"forced level past the set", forced, "5 is outside the level set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        const std::string report = Refusal(c.module);
        EXPECT_NE(report.find(c.reason), std::string::npos) << report;
    }

    Reset();
    auto notALevel = Documents(missingTemplate);
    notALevel[2].text = R"({"name": "L2", "components": [{"type": "SphereCollider"}]})"; // a pickup, say
    engine::ContentLoader refused(world());
    EXPECT_FALSE(refused.LoadDocuments(std::move(notALevel)));
    EXPECT_NE(
        refused.ErrorReport().find("level 2 of \"LevelSet\" names the template \"L2\", which is not a level"),
        std::string::npos)
        << refused.ErrorReport();

    Reset();
    auto docs = Documents(missingTemplate);
    docs.erase(docs.begin() + 3); // the template of L3
    engine::ContentLoader loader(world());
    EXPECT_FALSE(loader.LoadDocuments(std::move(docs)));
    EXPECT_NE(loader.ErrorReport().find("no template named \"L3\""), std::string::npos)
        << loader.ErrorReport();
}

} // namespace
} // namespace game::testing
