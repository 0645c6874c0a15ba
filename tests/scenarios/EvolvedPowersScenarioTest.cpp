// The shipped arena played by the bot with powers of the content taken and evolved at the start:
// each evolution shows in the trace, alone or together, and the bot still wins.
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AssetRegistry.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/powers/Power.h"

#include "app/GameSession.h"
#include "app/PowerChoiceAnswer.h"
#include "tests/support/EventLog.h"
#include "tests/support/LogCapture.h"

namespace {

using test::Event;

// One build to test. The name becomes the suffix of the generated test, so it must be alphanumeric
// and unique; the powers are asset names and must match exactly.
struct EvolvedRun {
    const char* name;
    std::vector<std::string> powers;
};

class EvolvedPowersScenarioTest : public ::testing::TestWithParam<EvolvedRun> {
protected:
    // Runs one whole game. A failed ASSERT here leaves only this function, so the caller wraps the
    // call to stop as well.
    void Play() {
        app::SimulationOptions options;
        options.content = std::string(SLINGDASH_SOURCE_DIR) + "/content";
        options.autopilot = "play";
        // The run keeps to the powers given: each level-up's choice is closed without a card.
        options.choose = "none";
        std::ostringstream err;
        session = app::GameSession::Load(options, err);
        ASSERT_NE(session, nullptr) << err.str();
        // The level is built on the first frame and its announcement starts gameplay, which resets
        // the player, on the second: the powers are granted after that.
        for (log.frame = 1; log.frame <= 2; ++log.frame) {
            session->Step(options.dt);
        }
        game::PlayerController* player = game::PlayerController::Instance();
        ASSERT_NE(player, nullptr);
        for (const std::string& name : GetParam().powers) {
            const auto* original = session->world().assets().Find<game::Power>(name);
            ASSERT_NE(original, nullptr) << name;
            // The asset is const and shared, so each pick hands over a fresh clone. Six picks of
            // the same power must reach its evolution, which the next loop checks before play goes
            // on.
            for (int choice = 0; choice < 6; ++choice) {
                player->AddPower(original->Clone());
            }
        }
        for (const auto& power : player->activePowers) {
            ASSERT_EQ(power->currentPowerState, game::PowerState::Evolution) << power->powerName;
        }
        // The counter is the log's own frame, so events are stamped as they arrive. Play stops at
        // a win, a loss or after 9000 frames; running out leaves neither event, and the test then
        // fails on the missing win.
        for (log.frame = 3; log.frame <= 150 * 60 && !log.Has("levelWin") && !log.Has("levelFail");
             ++log.frame) {
            session->Step(options.dt);
            if (!app::PowerChoiceAnswer::OpenCards().empty()) {
                game::PlayerLevelSystem::OnEndChoosePower.Raise();
            }
        }
    }

    bool Takes(const std::string& power) const {
        const auto& powers = GetParam().powers;
        return std::find(powers.begin(), powers.end(), power) != powers.end();
    }

    // Returns copies in trace order. The events are const, so looking up a key doesn't add it:
    // every powerFire event must carry "power".
    std::vector<Event> Fired(const std::string& power) const {
        std::vector<Event> found;
        for (const Event& e : log.Named("powerFire")) {
            if (e.fields["power"] == power) {
                found.push_back(e);
            }
        }
        return found;
    }

    // JSON counts null, [] and {} as empty but any string or number as non-empty, so the field
    // should hold a list or an object.
    static bool AnyNonEmpty(const std::vector<Event>& events, const char* field) {
        for (const Event& e : events) {
            if (!e.fields[field].empty()) {
                return true;
            }
        }
        return false;
    }

    // Declared before the session, the two recorders are destroyed after it and still listen while
    // it shuts down.
    test::LogCapture quiet;
    test::EventLog log;
    std::unique_ptr<app::GameSession> session;
};

TEST_P(EvolvedPowersScenarioTest, TheEvolutionsShowInTheTraceAndTheBotWins) {
    ASSERT_NO_FATAL_FAILURE(Play());
    EXPECT_TRUE(log.Has("levelWin"));
    EXPECT_FALSE(log.Has("levelFail"));

    const auto lasers = Fired("Laser Eyes");
    // Checks both directions: a power that was taken must fire, and one that was not must stay
    // silent. In the FrostStep build no laser may appear, so both sides are true.
    EXPECT_EQ(lasers.empty(), !Takes("Laser Eyes"));
    for (const Event& blast : lasers) {
        EXPECT_EQ(blast.fields["beam"], "Lethal Beam");
    }
    const auto frost = Fired("Frost Step");
    EXPECT_EQ(frost.empty(), !Takes("Frost Step"));
    for (const Event& burst : frost) {
        EXPECT_FLOAT_EQ(burst.fields["radius"].get<float>(), 5.0f); // 2.5 widened by 2.5
    }
    const auto rings = log.Named("fistsRing");
    EXPECT_EQ(rings.empty(), !Takes("Floating Fists"));
    if (!rings.empty()) {
        EXPECT_GT(rings.back().fields["counterClockWise"].get<int>(), 0);
    }
    for (const Event& punch : Fired("Floating Fists")) {
        EXPECT_TRUE(punch.fields["evolved"].get<bool>());
    }
    // Taken alone, each power finds its targets.
    if (GetParam().powers.size() == 1) {
        // The powers not taken have no events, so their terms are false and the one taken decides.
        // For FrostStep, only a non-empty "frozen" can pass.
        EXPECT_TRUE(AnyNonEmpty(lasers, "hit") || AnyNonEmpty(frost, "frozen") ||
                    !Fired("Floating Fists").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Builds, EvolvedPowersScenarioTest,
    ::testing::Values(EvolvedRun{"LaserEyes", {"Laser Eyes"}}, EvolvedRun{"FrostStep", {"Frost Step"}},
                      EvolvedRun{"FloatingFists", {"Floating Fists"}},
                      EvolvedRun{"AllThree", {"Laser Eyes", "Frost Step", "Floating Fists"}}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
