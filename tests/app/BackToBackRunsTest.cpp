// Runs played one after another in one process (the balance workers, the check, a window restarted):
// nothing a run leaves behind may reach the next, so a run after others is the run a fresh process
// plays.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"

#include "app/BalanceRun.h"
#include "app/Simulation.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TraceDifference.h"

namespace {

const std::string kContent = std::string(SLINGDASH_SOURCE_DIR) + "/content";

app::SimulationOptions LevelRun(int level, std::uint64_t seed) {
    app::SimulationOptions options;
    options.content = kContent;
    options.autopilot = "play";
    options.frames = 20000;
    options.level = level;
    options.seed = seed;
    options.levels = 1;
    return options;
}

std::string Trace(const app::SimulationOptions& options) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::RunSimulation(options, out, err), 0) << err.str();
    return out.str();
}

std::string FreshTrace(int level, std::uint64_t seed) {
    return test::RunCommand(test::GameCommand("sim --content " + kContent +
                                              " --autopilot --frames 20000 --levels 1 --level " +
                                              std::to_string(level) + " --seed " + std::to_string(seed) +
                                              " 2>/dev/null"))
        .output;
}

// What a window run leaves behind: its screen and the settings its scene made.
void AsAWindowWouldLeaveIt() {
    engine::Screen::SetResolution(1080, 2340);
    engine::Application::setTargetFrameRate(30);
    engine::Application::setMultiTouchEnabled(true);
}

TEST(BackToBackRuns, ARunAfterOthersInOneProcessPlaysAsInAFreshProcess) {
    const std::string fresh = FreshTrace(1, 73);
    ASSERT_NE(fresh.find("\"levelWin\""), std::string::npos) << "the fresh run should end its level";
    const std::string once = Trace(LevelRun(1, 73));
    EXPECT_TRUE(once == fresh) << "the first run of this process, first difference from a fresh one at "
                               << test::FirstDifference(once, fresh);
    Trace(LevelRun(3, 5));
    AsAWindowWouldLeaveIt();
    const std::string again = Trace(LevelRun(1, 73));
    EXPECT_TRUE(again == fresh) << "the run after others, first difference from a fresh one at "
                                << test::FirstDifference(again, fresh);
}

// A balance worker plays job after job in one process; each must end where the sim ends it.
TEST(BackToBackRuns, ABalanceRunAfterOthersEndsWhereAFreshSimEnds) {
    // Stone Court: a level a fresh build wins (the later ones are tuned for the build a run carries).
    const std::string fresh = FreshTrace(1, 9);
    const std::size_t end = fresh.find("\"levelWin\"");
    ASSERT_NE(end, std::string::npos) << "the fresh run should win its level";
    const std::size_t time = fresh.rfind("\"time\":", end);
    const double won = std::stod(fresh.substr(time + 7));

    app::BalanceSettings settings;
    settings.content = kContent;
    settings.levelSet = true;
    app::BalanceJob job{1, "Stone Court", "default", 9};
    app::PlayBalanceRun(settings, app::BalanceJob{2, "Crossfire", "random", 4});
    AsAWindowWouldLeaveIt();
    const app::BalanceResult result = app::PlayBalanceRun(settings, job);
    EXPECT_EQ(result.outcome, "win");
    EXPECT_NEAR(result.seconds, won, 0.0005) << "the sim won at " << won << " (the trace keeps milliseconds)";
    const app::BalanceResult repeat = app::PlayBalanceRun(settings, job);
    EXPECT_EQ(repeat.ToJson(), result.ToJson());
}

} // namespace
