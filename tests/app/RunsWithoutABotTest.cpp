// Runs that no bot plays: the cards are taken by --choose (the first by default) or tapped by the
// touch timeline, so no run stalls at a choice and a timeline-driven run can be lost.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Simulation.h"

namespace {

// Runs the simulation inside the test process with no bot and reads its output as one JSON event
// per line. Simulate returns the events in the order they were written, and Count and First look
// them up by name. The tests then compare counts and frame numbers to see when a card was taken
// and whether the player was hurt afterwards. With the choice set to "none", only a tap from the
// timeline takes a card.
const std::string kSource = SLINGDASH_SOURCE_DIR;

std::vector<nlohmann::json> Simulate(const std::string& content, const std::string& input,
                                     const std::string& choose, int frames) {
    app::SimulationOptions options;
    options.content = kSource + content;
    // An empty input has to stay empty; with the prefix it would become the path of the source
    // folder.
    options.input = input.empty() ? "" : kSource + input;
    options.choose = choose;
    options.frames = frames;
    std::ostringstream out;
    std::ostringstream err;
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_EQ(app::RunSimulation(options, out, err), 0) << err.str();
    std::vector<nlohmann::json> events;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        events.push_back(nlohmann::json::parse(line));
    }
    return events;
}

int Count(const std::vector<nlohmann::json>& events, const std::string& name) {
    int n = 0;
    for (const auto& e : events) {
        n += e["event"] == name ? 1 : 0;
    }
    return n;
}

// The result points into `events`, so that vector has to outlive it. Null means no event has this
// name, and callers check for it before reading fields.
const nlohmann::json* First(const std::vector<nlohmann::json>& events, const std::string& name) {
    for (const auto& e : events) {
        if (e["event"] == name) {
            return &e;
        }
    }
    return nullptr;
}

TEST(RunsWithoutABotTest, TheTimelineTapsTheCardWhenTheChoiceIsLeftToIt) {
    const auto events = Simulate("/tests/fixtures/training-yard",
                                 "/tests/fixtures/training-yard/input/tap-card.json", "none", 200);
    const nlohmann::json* tap = First(events, "tap");
    const nlohmann::json* choose = First(events, "choose");
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(choose, nullptr);
    EXPECT_EQ((*tap)["button"], "Power Card");
    EXPECT_EQ((*choose)["frame"], (*tap)["frame"]);
    // 1.9 s at 60 frames per second is frame 114.
    EXPECT_EQ((*choose)["frame"], 114) << "the release at 1.9 s, not when the cards came up";
}

TEST(RunsWithoutABotTest, UntappedCardsWaitWhenTheChoiceIsLeftToTheTimeline) {
    const auto events = Simulate("/tests/fixtures/training-yard", "", "none", 400);
    EXPECT_EQ(Count(events, "offer"), 1);
    EXPECT_EQ(Count(events, "choose"), 0);
    EXPECT_EQ(Count(events, "levelWin"), 0) << "paused for good";
}

TEST(RunsWithoutABotTest, ByDefaultTheFirstCardIsTakenAndThePlayerCanBeHurtAgain) {
    const auto events = Simulate("/content", "/content/input/arena-demo.json", "", 1800);
    EXPECT_GE(Count(events, "choose"), 1);
    int playerHits = 0;
    for (const auto& e : events) {
        playerHits += e["event"] == "damage" && e["target"] == "Player" ? 1 : 0;
    }
    EXPECT_GT(playerHits, 0) << "the level-up's shield ends with the choice";
}

// Once the timeline has tapped the card, the level-up's shield is down: the standing player is hurt.
TEST(RunsWithoutABotTest, AfterATappedCardTheStandingPlayerIsHurt) {
    // 20 * 60 frames are twenty seconds of play, which leaves time for hits after the tap.
    const auto events =
        Simulate("/content", "/tests/fixtures/training-yard/input/tap-card.json", "none", 20 * 60);
    const nlohmann::json* choose = First(events, "choose");
    ASSERT_NE(choose, nullptr);
    int hurtAfter = 0;
    for (const auto& e : events) {
        // Only hits in a later frame than the choice count; one in the same frame could have come
        // before the card was taken.
        hurtAfter +=
            e["event"] == "damage" && e["target"] == "Player" && e["frame"] > (*choose)["frame"] ? 1 : 0;
    }
    EXPECT_GT(hurtAfter, 0);
}

} // namespace
