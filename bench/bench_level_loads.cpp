// A long session of level loads, as `sim --autopilot --levels N` plays one: the shipped level module
// builds the same level again and again (as Next and Try again do), each copy torn down before the
// next, with the bot fighting in each. The frame after 500 loads is measured against the frame of
// the first level built again, over the same stretch of play (flat is 1.00x), and the memory the
// loads leave behind is printed per load: nothing a level brings may outlive it. Times are CPU
// times, steadier than wall times on a busy machine.
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "game/levels/LevelManagerDebugger.h"

#include "ShippedContent.h"
#include "TimingReporter.h"
#include "app/GameSession.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevelIndex = 1; // "Level 1" in the shipped level set
constexpr int kLoads = 500;
// Frames of each level: the old copy goes, the new one is built and played for two seconds.
constexpr int kFramesPerLoad = 120;
// Frames timed, from the same point of a level's play in both cases.
constexpr int kTimedFrames = 1200;

// The process's resident memory in kilobytes (0 where the system does not say).
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

struct Session {
    std::unique_ptr<app::GameSession> game;
    game::LevelManagerDebugger* debugger = nullptr;

    Session() {
        engine::Log::SetEcho(false);
        app::SimulationOptions options;
        options.content = bench::kContent.string();
        options.autopilot = "play";
        options.level = kLevelIndex;
        std::ostringstream err;
        game = app::GameSession::Load(options, err);
        if (!game) {
            std::fprintf(stderr, "%s", err.str().c_str());
            return;
        }
        debugger = game->world().FindObjectOfType<game::LevelManagerDebugger>();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Play(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            game->Step(kFrame);
        }
    }
    void LoadAgain(int times) {
        for (int i = 0; i < times; ++i) {
            debugger->ReloadLevelRaise();
            Play(kFramesPerLoad);
        }
    }
};

// Kilobytes of memory per load past the first few (which fill caches once), and the objects the
// world holds after the loads.
double g_kilobytesPerLoad = 0.0;
std::size_t g_objectsAfter = 0;

void FrameAfterLoads(benchmark::State& state, int loads) {
    Session session;
    if (session.debugger == nullptr) {
        state.SkipWithError("the shipped level module did not load");
        return;
    }
    session.Play(kFramesPerLoad);
    if (loads == 1) {
        session.LoadAgain(1);
    } else if (loads > 1) {
        session.LoadAgain(10);
        const long before = ResidentKilobytes();
        session.LoadAgain(loads - 10);
        g_kilobytesPerLoad = static_cast<double>(ResidentKilobytes() - before) / (loads - 10);
        state.counters["KBPerLoad"] = g_kilobytesPerLoad;
        g_objectsAfter = session.game->world().Objects().size();
        state.counters["objects"] = static_cast<double>(g_objectsAfter);
    }
    for (auto _ : state) {
        session.game->Step(kFrame);
    }
}

class LevelLoadsReporter : public bench::TimingReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                _cpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        TimingReporter::ReportRuns(runs);
    }

protected:
    void Summarize() override {
        const auto first = _cpu.find("FirstLevel");
        const auto late = _cpu.find("AfterLoads");
        if (first == _cpu.end() || late == _cpu.end()) {
            return;
        }
        std::printf("\nframe after %d level loads: %.2fx the frame of the first level (flat is 1.00x); "
                    "memory %.1f KB per load; %zu objects in the world after them\n",
                    kLoads, late->second / first->second, g_kilobytesPerLoad, g_objectsAfter);
    }

private:
    std::map<std::string, double> _cpu;
};

} // namespace

int main(int argc, char** argv) {
    // The first copy built again: the very first one plays the run's start grant (a card and its
    // power), which a level built again does not, so it is no measure of the same play.
    benchmark::RegisterBenchmark("FirstLevel", [](benchmark::State& state) { FrameAfterLoads(state, 1); })
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(kTimedFrames);
    benchmark::RegisterBenchmark("AfterLoads",
                                 [](benchmark::State& state) { FrameAfterLoads(state, kLoads); })
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(kTimedFrames);
    LevelLoadsReporter reporter;
    return bench::RunAll(argc, argv, reporter);
}
