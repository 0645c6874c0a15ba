// Several worlds at once, on several threads of one process: each plays exactly the run a fresh
// process plays, its trace the same byte for byte. The thread sanitizer runs this file in CI.
#include <latch>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/registry/RegistrySeal.h"
#include "game/GameTypes.h"

#include "app/Simulation.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TraceDifference.h"

namespace {

const std::string kContent = std::string(SLINGDASH_SOURCE_DIR) + "/content";
constexpr int kFrames = 3000;

// One run to play in both ways. A negative level leaves the --level flag off the command line,
// while Options passes the number on as it is.
struct RunCase {
    int level;
    std::uint64_t seed;
    const char* input; // a touch timeline of the content, or none for the bot
};

// Has to ask for the same run as the command line in FreshProcessTrace: a setting changed in one
// and not the other makes the traces differ for reasons unrelated to threads.
app::SimulationOptions Options(const RunCase& run) {
    app::SimulationOptions options;
    options.content = kContent;
    options.frames = kFrames;
    options.seed = run.seed;
    options.level = run.level;
    options.traceLevel = "detail";
    if (run.input != nullptr) {
        options.input = kContent + "/input/" + run.input;
    } else {
        options.autopilot = "play";
    }
    return options;
}

// Plays the run through the game binary and returns what it printed. RunCommand interleaves
// standard error with the output, so the shell drops it to leave only the trace. The exit code is
// not looked at here; the caller checks the text instead.
std::string FreshProcessTrace(const RunCase& run) {
    std::string arguments = "sim --content " + kContent + " --frames " + std::to_string(kFrames) +
                            " --seed " + std::to_string(run.seed) + " --trace detail";
    arguments += run.level >= 0 ? " --level " + std::to_string(run.level) : "";
    arguments += run.input != nullptr ? std::string(" --input ") + kContent + "/input/" + run.input
                                      : std::string(" --autopilot");
    return test::RunCommand(test::GameCommand(arguments + " 2>/dev/null")).output;
}

TEST(MultiWorld, RunsOnThreadsAtOnceTraceAsFreshProcessesDo) {
    const std::vector<RunCase> runs = {
        {1, 1, nullptr}, {1, 2, nullptr}, {2, 3, nullptr}, {3, 4, nullptr}, {-1, 1, "arena-demo.json"}};
    std::vector<std::string> fresh;
    for (const RunCase& run : runs) {
        fresh.push_back(FreshProcessTrace(run));
        // Stops the test on an empty or failed reference run, which would otherwise be compared as
        // if it were a trace.
        ASSERT_NE(fresh.back().find("\"event\":\"state\""), std::string::npos) << "the fresh run played";
    }

    // Each run twice, all at once, so that copies of a run and different runs overlap.
    constexpr int kCopies = 2;
    // Five runs twice make 10 threads. Thread t plays run t % 5, so threads 2 and 7 share a run.
    const std::size_t threads = runs.size() * kCopies;
    // Sized before the threads start, so each one writes only its own slot and needs no lock.
    std::vector<std::string> traces(threads);
    std::vector<std::string> errors(threads);
    // Registration comes before the seal and before any thread starts.
    game::RegisterGameTypes();
    {
        const engine::RegistrySeal seal;
        std::latch start(static_cast<std::ptrdiff_t>(threads));
        std::vector<std::thread> pool;
        for (std::size_t t = 0; t < threads; ++t) {
            // The index is captured by value because the loop goes on changing t while the threads
            // run.
            pool.emplace_back([&, t] {
                std::ostringstream out;
                std::ostringstream err;
                // Holds each thread until all 10 have arrived, so that early ones don't finish
                // before late ones are created.
                start.arrive_and_wait();
                if (app::RunSimulation(Options(runs[t % runs.size()]), out, err) != 0) {
                    errors[t] = err.str();
                }
                traces[t] = out.str();
            });
        }
        // Joining inside the block keeps the seal alive for as long as any run lasts, and finishes
        // all writes before the slots are read.
        for (std::thread& thread : pool) {
            thread.join();
        }
    }
    for (std::size_t t = 0; t < threads; ++t) {
        const RunCase& run = runs[t % runs.size()];
        SCOPED_TRACE("level " + std::to_string(run.level) + ", seed " + std::to_string(run.seed) +
                     (run.input != nullptr ? std::string(", ") + run.input : std::string()) + ", thread " +
                     std::to_string(t));
        EXPECT_EQ(errors[t], "");
        // Compared as a bool so that a failure prints the first differing line, not two whole
        // traces.
        EXPECT_TRUE(traces[t] == fresh[t % runs.size()])
            << "first difference from the fresh process at "
            << test::FirstDifference(traces[t], fresh[t % runs.size()]);
    }
}

} // namespace
