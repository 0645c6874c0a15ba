// Cost of the routine phase: 10,000 routines waiting and resuming once per frame, against a plain
// loop of virtual calls doing the same waiting by hand.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include "bench/TimingReporter.h"

namespace {

constexpr int Count = 10000;
constexpr int RoutinesPerHost = 10;
constexpr float Dt = 1.0f / 60.0f;

// Hosts routines only; it takes no part in the per-frame updates.
class Host : public engine::Component {
public:
    int resumes = 0;

    engine::Routine EveryFrame() {
        for (;;) {
            co_await engine::NextFrame{};
            ++resumes;
        }
    }

    // Waits a few frames' worth of scaled time between resumes.
    engine::Routine Every(float seconds) {
        for (;;) {
            co_await engine::Seconds{seconds};
            ++resumes;
        }
    }
};

enum class Kind { NextFrame, Seconds, Mixed };

void RunRoutines(benchmark::State& state, Kind kind) {
    engine::World world;
    std::vector<Host*> hosts;
    for (int i = 0; i < Count / RoutinesPerHost; ++i) {
        hosts.push_back(world.CreateObject("Host")->AddComponent<Host>());
    }
    int started = 0;
    for (Host* host : hosts) {
        for (int r = 0; r < RoutinesPerHost; ++r, ++started) {
            const bool everyFrame = kind == Kind::NextFrame || (kind == Kind::Mixed && started % 2 == 0);
            // Staggered waits of 3 to 6 frames, so that every frame some resume and the rest count down.
            host->StartRoutine(everyFrame ? host->EveryFrame()
                                          : host->Every(Dt * static_cast<float>(3 + r % 4)));
        }
    }
    world.Step(Dt);
    for (auto _ : state) {
        world.Step(Dt);
    }
    benchmark::DoNotOptimize(hosts.front()->resumes);
    state.counters["per_routine"] = benchmark::Counter(Count, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}

void BM_RoutinesNextFrame(benchmark::State& state) {
    RunRoutines(state, Kind::NextFrame);
}
void BM_RoutinesSeconds(benchmark::State& state) {
    RunRoutines(state, Kind::Seconds);
}
void BM_RoutinesMixed(benchmark::State& state) {
    RunRoutines(state, Kind::Mixed);
}
BENCHMARK(BM_RoutinesNextFrame);
BENCHMARK(BM_RoutinesSeconds);
BENCHMARK(BM_RoutinesMixed);

// An empty world's step, to take the fixed cost of a frame out of the figures above.
void BM_EmptyStep(benchmark::State& state) {
    engine::World world;
    world.Step(Dt);
    for (auto _ : state) {
        world.Step(Dt);
    }
}
BENCHMARK(BM_EmptyStep);

// The hand-written equivalent of a NextFrame loop: one virtual call per waiter per frame.
struct Waiter {
    virtual ~Waiter() = default;
    virtual void Tick(float dt) = 0;
};

struct CountingWaiter : Waiter {
    void Tick(float) override { ++resumes; }
    int resumes = 0;
};

void BM_VirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Waiter>> waiters;
    for (int i = 0; i < Count; ++i) {
        waiters.push_back(std::make_unique<CountingWaiter>());
    }
    for (auto _ : state) {
        for (const auto& waiter : waiters) {
            waiter->Tick(Dt);
        }
        benchmark::ClobberMemory();
    }
    state.counters["per_routine"] = benchmark::Counter(Count, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_VirtualLoop);

// Prints each routine benchmark as a multiple of the plain loop once all have run.
class RatioReporter : public bench::TimingReporter {
    void Summarize() override {
        const auto plain = Time("BM_VirtualLoop");
        if (!plain || *plain <= 0.0) {
            return;
        }
        const double fixed = Time("BM_EmptyStep").value_or(0.0);
        for (const char* name : {"BM_RoutinesNextFrame", "BM_RoutinesSeconds", "BM_RoutinesMixed"}) {
            if (const auto time = Time(name)) {
                std::printf("%s / virtual loop: %.2fx (%.2fx without the empty frame)\n", name,
                            *time / *plain, (*time - fixed) / *plain);
            }
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return bench::RunAll(argc, argv, reporter);
}
