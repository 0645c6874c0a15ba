// Stone Court played by the bot with one power wanted at every choice (as `--choose` asks) and that
// power alone on offer: the level gives enough choices to take it, improve it and evolve it through
// the cards, and from the evolution on the trace shows what the evolution changes.
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AssetRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "game/player/PlayerController.h"
#include "game/powers/ElectricBolt.h"
#include "game/powers/FlameWave.h"
#include "game/powers/FrostStep.h"
#include "game/powers/LaserEyes.h"
#include "game/powers/Power.h"
#include "game/powers/PowersController.h"

#include "app/GameSession.h"
#include "tests/support/EventLog.h"
#include "tests/support/LogCapture.h"

namespace {

using test::Event;

constexpr int kStoneCourt = 1;
constexpr int kMaxFrames = 120 * 60;
// Play kept on after the evolution: long enough for every power to fire a few times.
constexpr int kFramesAfterEvolution = 8 * 60;

struct FocusedRun {
    const char* className;
    const char* cardName;
};

class ChosenEvolutionScenarioTest : public ::testing::TestWithParam<FocusedRun> {
protected:
    void Play() {
        app::SimulationOptions options;
        options.content = std::string(SLINGDASH_SOURCE_DIR) + "/content";
        options.autopilot = "play";
        options.level = kStoneCourt;
        options.choose = GetParam().className;
        std::ostringstream err;
        session = app::GameSession::Load(options, err);
        ASSERT_NE(session, nullptr) << err.str();
        power = session->world().assets().Find<game::Power>(GetParam().cardName);
        ASSERT_NE(power, nullptr);
        // Every offer is that one card, so the run does not hang on the luck of the draws.
        const auto controllers = session->world().FindObjectsOfType<game::PowersController>();
        ASSERT_EQ(controllers.size(), 1u);
        controllers[0]->isRandomChoices = false;
        controllers[0]->powers = {engine::Ref<game::Power>(power)};
        for (log.frame = 1; log.frame <= kMaxFrames && !log.Has("levelWin") && !log.Has("levelFail");
             ++log.frame) {
            session->Step(options.dt);
            KeepThePlayerAlive();
            const int evolved = EvolutionFrame();
            if (evolved > 0 && log.frame > evolved + kFramesAfterEvolution) {
                break;
            }
        }
    }

    // One power alone is a weak player on a level tuned for a mix of them: the player is kept alive
    // from when the level brings it, so that what is shown is the way to the evolution, not the
    // level's difficulty.
    static void KeepThePlayerAlive() {
        if (game::PlayerController* player = game::PlayerController::Instance();
            player != nullptr && player->maxHealth < kUndying) {
            player->maxHealth = player->currentHealth = kUndying;
        }
    }
    static constexpr int kUndying = 1'000'000;

    // The frame the evolution card was taken, or -1.
    int EvolutionFrame() const {
        for (const Event& e : log.Named("choose")) {
            if (e.fields["power"] == GetParam().cardName && e.fields["state"] == "Evolution") {
                return e.frame;
            }
        }
        return -1;
    }

    std::vector<Event> Fired(bool afterEvolution) const {
        const int evolved = EvolutionFrame();
        std::vector<Event> found;
        for (const Event& e : log.Named("powerFire")) {
            if (e.fields["power"] == GetParam().cardName && (e.frame > evolved) == afterEvolution) {
                found.push_back(e);
            }
        }
        return found;
    }

    template <typename T> const T& Template() const { return dynamic_cast<const T&>(*power); }

    test::LogCapture quiet;
    test::EventLog log;
    std::unique_ptr<app::GameSession> session;
    game::Power* power = nullptr;
};

TEST_P(ChosenEvolutionScenarioTest, TheLevelEvolvesTheChosenPowerAndTheTraceShowsIt) {
    ASSERT_NO_FATAL_FAILURE(Play());
    EXPECT_FALSE(log.Has("levelFail"));

    // Taken, improved improvementsCount times, then evolved: one card of it at each choice.
    std::vector<std::string> states;
    for (const Event& e : log.Named("choose")) {
        EXPECT_EQ(e.fields["power"], GetParam().cardName);
        states.push_back(e.fields["state"]);
    }
    std::vector<std::string> expected{"Base"};
    expected.insert(expected.end(), static_cast<std::size_t>(power->improvementsCount), "Improvement");
    expected.push_back("Evolution");
    ASSERT_GE(states.size(), expected.size()) << "too few level-ups in the level to evolve a power";
    states.resize(expected.size());
    EXPECT_EQ(states, expected);

    const auto before = Fired(false);
    const auto after = Fired(true);
    ASSERT_FALSE(before.empty());
    const std::string name = GetParam().className;
    if (name == "FloatingFists") {
        // The rebuild at the evolution splits the fists over a second, counter-rotating ring.
        const auto rings = log.Named("fistsRing");
        ASSERT_FALSE(rings.empty());
        EXPECT_GT(rings.back().fields["counterClockWise"].get<int>(), 0);
        EXPECT_TRUE(rings.back().fields["evolved"].get<bool>());
        for (const Event& ring : rings) {
            EXPECT_EQ(ring.fields["evolved"].get<bool>(), ring.frame >= EvolutionFrame()) << ring.frame;
        }
    }
    ASSERT_FALSE(after.empty()) << "the evolved power never fired";
    if (name == "LaserEyes") {
        const auto& laser = Template<game::LaserEyes>();
        for (const Event& blast : before) {
            EXPECT_EQ(blast.fields["beam"], laser.lineTemplate->gameObject().name());
        }
        // A heating begun before the evolution ends with the old beams; the next ones are lethal.
        EXPECT_EQ(after.back().fields["beam"], laser.lethalLineTemplate->gameObject().name());
        EXPECT_NE(after.back().fields["beam"], before.back().fields["beam"]) << "the beams were not swapped";
    } else if (name == "FrostStep") {
        const auto& frost = Template<game::FrostStep>();
        for (const Event& burst : before) {
            EXPECT_FLOAT_EQ(burst.fields["radius"].get<float>(), frost.freezeRange);
        }
        for (const Event& burst : after) {
            EXPECT_FLOAT_EQ(burst.fields["radius"].get<float>(),
                            frost.freezeRange + frost.evolutionRangeIncrease);
        }
    } else if (name == "FlameWave") {
        const auto& flame = Template<game::FlameWave>();
        for (const Event& wave : before) {
            EXPECT_LT(wave.fields["range"].get<float>(), flame.evolutionRange);
        }
        EXPECT_FLOAT_EQ(after.back().fields["range"].get<float>(), flame.evolutionRange);
        EXPECT_EQ(after.back().fields["burn"].get<int>(), flame.evolutionBurnDamage);
    } else if (name == "ElectricBolt") {
        const auto& bolt = Template<game::ElectricBolt>();
        const auto longest = [](const std::vector<Event>& chains) {
            std::size_t most = 0;
            for (const Event& chain : chains) {
                most = std::max(most, chain.fields["hit"].size());
            }
            return most;
        };
        const int improved = bolt.bounces + bolt.improvementsCount * bolt.additionalBounces;
        EXPECT_LE(longest(before), static_cast<std::size_t>(improved));
        EXPECT_LE(longest(after), static_cast<std::size_t>(improved * bolt.bounceMultiplier));
        for (const Event& chain : after) {
            EXPECT_TRUE(chain.fields["evolved"].get<bool>());
        }
    } else if (name == "FloatingFists") {
        for (const Event& punch : after) {
            EXPECT_TRUE(punch.fields["evolved"].get<bool>());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Powers, ChosenEvolutionScenarioTest,
                         ::testing::Values(FocusedRun{"ElectricBolt", "Electric Bolt"},
                                           FocusedRun{"FlameWave", "Flame Wave"},
                                           FocusedRun{"LaserEyes", "Laser Eyes"},
                                           FocusedRun{"FrostStep", "Frost Step"},
                                           FocusedRun{"FloatingFists", "Floating Fists"}),
                         [](const auto& param) { return std::string(param.param.className); });

} // namespace
