// The balance tool's speed on the shipped content: level runs by the bot on four worker threads,
// against the same runs one after another in this process, measured in the same iteration.
// `runs_per_minute` is the figure the tool is held to (1,000 on four cores); `vs_one_core` is the
// ratio of the two rates, so the machine's own speed cancels out of it.
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/BalanceRun.h"
#include "app/BalanceWorkers.h"
#include "bench/ShippedContent.h"

namespace {

constexpr std::uint64_t kRuns = 24;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_LevelRunsFourWorkersVsOneCore(benchmark::State& state) {
    const app::BalanceSettings settings{bench::kContent.string(), 300.0};
    std::vector<app::BalanceJob> jobs;
    for (std::uint64_t seed = 1; seed <= kRuns; ++seed) {
        jobs.push_back({0, "Level 1", "default", seed});
    }
    double oneCore = 0.0;
    double fourWorkers = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const app::BalanceJob& job : jobs) {
            benchmark::DoNotOptimize(app::PlayBalanceRun(settings, job).seconds);
        }
        oneCore += Seconds(start);
        start = std::chrono::steady_clock::now();
        auto results = app::RunBalanceJobs(settings, jobs, 4, [](std::size_t, std::size_t) {});
        benchmark::DoNotOptimize(results.data());
        fourWorkers += Seconds(start);
    }
    const double runs = static_cast<double>(state.iterations() * kRuns);
    state.counters["runs_per_minute"] = 60.0 * runs / fourWorkers;
    state.counters["one_core_runs_per_minute"] = 60.0 * runs / oneCore;
    state.counters["vs_one_core"] = oneCore / fourWorkers;
}
BENCHMARK(BM_LevelRunsFourWorkersVsOneCore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

BENCHMARK_MAIN();
