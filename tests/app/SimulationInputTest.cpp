/*
 * Feeds touch timelines to the simulation and checks both sides: a good one must give its touches
 * at the right frames, and a bad one must be refused before anything runs. The good case filters
 * the trace for touch events and compares frame, finger and phase. The bad cases are files, a pipe
 * and a device, each expected to give status 2 and a message with the path and the reason. One
 * last case goes through the command line to see that the process exits with the same status.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Simulation.h"
#include "tests/support/RunCommand.h"

namespace {

const std::string kContent = std::string(SLINGDASH_SOURCE_DIR) + "/tests/fixtures/training-yard";

// Keeps the touch events in trace order. Each line has to be valid JSON, since parse throws on
// anything else.
std::vector<nlohmann::json> Touches(const std::string& trace) {
    std::vector<nlohmann::json> touches;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        auto event = nlohmann::json::parse(line);
        if (event["event"] == "touch") {
            touches.push_back(event);
        }
    }
    return touches;
}

TEST(SimulationInputTest, TheSampleTimelinePlaysItsTouchesAtTheirFrames) {
    app::SimulationOptions options;
    options.content = kContent;
    options.input = kContent + "/input/demo.json";
    options.frames = 300;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(app::RunSimulation(options, out, err), 0) << err.str();
    const auto touches = Touches(out.str());
    std::vector<std::string> seen;
    for (const auto& t : touches) {
        seen.push_back(std::to_string(t["frame"].get<int>()) + " " + std::to_string(t["finger"].get<int>()) +
                       " " + t["phase"].get<std::string>());
    }
    // Frames 60 and 66 as written; 2.0 s, 2.7 s, 4.0 s and 4.2 s at 60 frames per second.
    EXPECT_EQ(seen, (std::vector<std::string>{"60 0 Began", "66 0 Ended", "120 0 Began", "162 0 Ended",
                                              "240 1 Began", "252 1 Canceled"}));
}

// Gives each test an empty folder and removes it with its contents afterwards. The process id in
// its name keeps test processes that run at the same time out of each other's files.
class SimulationInputRefused : public ::testing::Test {
protected:
    SimulationInputRefused()
        : dir(std::filesystem::temp_directory_path() / ("slingdash-input-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
    }
    ~SimulationInputRefused() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

TEST_F(SimulationInputRefused, BadTimelinesExitWithStatusTwoAndSayWhy) {
    // The text stops after a comma with the array and the object still open, so it fails in the
    // parser and not in the checks on events.
    std::ofstream(dir / "broken.json") << R"({"events": [{"frame": 1, "type": "press", "position": [1, 2]},)";
    std::ofstream(dir / "wrong.json") << R"({"events": [{"frame": 1, "type": "swipe", "position": [1, 2]}]})";
    std::ofstream(dir / "huge-number.json")
        << R"({"events": [{"time": 1e400, "type": "press", "position": [1, 2]}]})";
    // 3.5e38 fits a double but lies beyond the largest float, about 3.4e38, so parsing succeeds
    // and the range check on coordinates has to catch it. The first event is good, which is why
    // the message names event 1.
    std::ofstream(dir / "beyond-float.json")
        << R"({"events": [{"frame": 1, "type": "press", "position": [1, 2]},
        {"frame": 2, "type": "move", "position": [3.5e38, 2]}]})";
    // Opening a pipe for reading normally waits until someone writes to it, and nobody does here.
    // It has to be refused for its kind, or the test would hang; /dev/zero below would likewise
    // never come to an end.
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    struct Case {
        std::string file;
        std::string message;
    };
    for (const Case& c :
         {Case{(dir / "absent.json").string(), "absent.json: no such file"},
          Case{(dir / "broken.json").string(), "broken.json: invalid JSON: parse error at line 1"},
          Case{(dir / "wrong.json").string(), "wrong.json: /events/0/type: unknown event type \"swipe\""},
          Case{(dir / "huge-number.json").string(),
               "huge-number.json: /events/0/time: invalid JSON: number 1e400"},
          Case{(dir / "beyond-float.json").string(),
               "beyond-float.json: /events/1/position/0: pixel coordinate out"},
          Case{(dir / "pipe.json").string(), "pipe.json: is a named pipe, not a file"},
          Case{"/dev/zero", "/dev/zero: is a character device, not a file"}}) {
        app::SimulationOptions options;
        options.content = kContent;
        options.input = c.file;
        std::ostringstream out;
        std::ostringstream err;
        // EXPECT lets the remaining cases run after one fails, with the file name to tell which.
        EXPECT_EQ(app::RunSimulation(options, out, err), 2) << c.file;
        EXPECT_NE(err.str().find("slingdash: input timeline refused:\n"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty()) << "nothing ran";
    }
}

TEST_F(SimulationInputRefused, TheCommandLineRefusesAMissingTimelineWithStatusTwo) {
    const std::string missing = (dir / "none.json").string();
    const test::CommandResult run =
        test::RunCommand(test::GameCommand("sim --content " + kContent + " --input " + missing));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find(missing + ": no such file"), std::string::npos) << run.output;
}

} // namespace
