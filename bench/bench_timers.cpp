// Timer costs: advancing many live timers through their owners, and the whole life of a named
// timer from creation to destruction. Compare with the plain-loop baseline of the same run.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/ObjectTable.h"
#include "engine/core/World.h"
#include "game/core/Hittable.h"
#include "game/core/Timer.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Owners {
    engine::World world;
    std::vector<game::Hittable*> owners;

    Owners(int ownerCount, int timersPerOwner) {
        for (int i = 0; i < ownerCount; ++i) {
            auto* owner = world.CreateObject("owner")->AddComponent<game::Hittable>();
            for (int j = 0; j < timersPerOwner; ++j) {
                // Long enough never to complete while measured.
                game::Timer* timer = game::Timer::CreateTimer(owner, 1e9f, "timer" + std::to_string(j));
                owner->AddTimer(timer);
            }
            owners.push_back(owner);
        }
        world.Step(kDt); // first frames run, and the frame time is no longer 0
    }

    void AdvanceAll() {
        for (game::Hittable* owner : owners) {
            owner->UpdateAllTimers();
        }
    }
};

void SetPerTimer(benchmark::State& state, long long timers) {
    state.SetItemsProcessed(state.iterations() * timers);
    state.counters["per_timer"] =
        benchmark::Counter(static_cast<double>(state.iterations() * timers),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// What advancing 10,000 bare countdowns costs without objects, references or callbacks.
void BM_Baseline_PlainCountdowns(benchmark::State& state) {
    struct Countdown {
        float elapsed = 0.0f;
        float duration = 1e9f;
        float sinceStep = 0.0f;
        float step = 0.0f;
    };
    std::vector<Countdown> countdowns(10000);
    for (auto _ : state) {
        for (Countdown& c : countdowns) {
            if (c.elapsed < c.duration) {
                c.elapsed += kDt;
                c.sinceStep += kDt;
                if (c.sinceStep > c.step) {
                    c.sinceStep = 0.0f;
                }
            }
        }
        benchmark::ClobberMemory();
    }
    SetPerTimer(state, 10000);
}
BENCHMARK(BM_Baseline_PlainCountdowns);

// 10,000 Manual timers advanced by their owners, as enemies and the player do every frame.
void BM_UpdateAllTimers(benchmark::State& state) {
    const int ownerCount = static_cast<int>(state.range(0));
    const int perOwner = static_cast<int>(state.range(1));
    Owners scene(ownerCount, perOwner);
    for (auto _ : state) {
        scene.AdvanceAll();
        benchmark::ClobberMemory();
    }
    SetPerTimer(state, static_cast<long long>(ownerCount) * perOwner);
}
BENCHMARK(BM_UpdateAllTimers)->Args({1000, 10})->Args({10000, 1})->ArgNames({"owners", "timers_each"});

// The same inside whole frames: the world also dispatches every timer's own per-frame call.
void BM_FrameWithTimers(benchmark::State& state) {
    const int ownerCount = static_cast<int>(state.range(0));
    const int perOwner = static_cast<int>(state.range(1));
    Owners scene(ownerCount, perOwner);
    for (auto _ : state) {
        scene.world.Step(kDt);
        scene.AdvanceAll();
    }
    SetPerTimer(state, static_cast<long long>(ownerCount) * perOwner);
}
BENCHMARK(BM_FrameWithTimers)->Args({1000, 10})->ArgNames({"owners", "timers_each"});

// Named timers made, ended at once, and stepped until their objects are gone (0.1 s later).
void BM_CreateAndEndTimers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("timer" + std::to_string(i));
    }
    std::vector<game::Timer*> made(static_cast<std::size_t>(count));
    world.Step(kDt);
    const std::size_t liveBefore = engine::ObjectTable::LiveCount();
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            made[static_cast<std::size_t>(i)] =
                game::Timer::CreateTimer(nullptr, 1.0f, names[static_cast<std::size_t>(i)]);
        }
        for (game::Timer* timer : made) {
            timer->EndTimer(false);
        }
        for (int frame = 0; frame < 7; ++frame) {
            world.Step(kDt);
        }
    }
    if (engine::ObjectTable::LiveCount() > liveBefore + 1) { // the timer parent stays
        state.SkipWithError("timers were left alive");
    }
    SetPerTimer(state, count);
}
BENCHMARK(BM_CreateAndEndTimers)->Arg(1000)->Arg(10000)->ArgNames({"timers"})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
