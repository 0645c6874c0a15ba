// Cost of the frame's per-component dispatch: one World::Step over 10,000 enabled components with a
// trivial Update, against a plain loop of virtual Update calls over the very same components.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

constexpr int Count = 10000;
constexpr float Dt = 1.0f / 60.0f;

class Ticking : public engine::Component {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

// Time per Update call.
void PerComponent(benchmark::State& state) {
    state.counters["per_call"] = benchmark::Counter(Count, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

// A world of Count objects with one ticking component each, past its first frame.
std::vector<engine::Component*> Populate(engine::World& world) {
    std::vector<engine::Component*> components;
    components.reserve(Count);
    for (int i = 0; i < Count; ++i) {
        components.push_back(world.CreateObject("Ticker")->AddComponent<Ticking>());
    }
    world.Step(Dt); // first frame runs Start for everything
    return components;
}

void BM_WorldStep(benchmark::State& state) {
    engine::World world;
    const std::vector<engine::Component*> components = Populate(world);
    for (auto _ : state) {
        world.Step(Dt);
    }
    benchmark::DoNotOptimize(static_cast<Ticking*>(components.front())->ticks);
    PerComponent(state);
}
BENCHMARK(BM_WorldStep);

void BM_VirtualLoop(benchmark::State& state) {
    engine::World world;
    const std::vector<engine::Component*> components = Populate(world);
    for (auto _ : state) {
        for (engine::Component* component : components) {
            component->Update();
        }
        benchmark::ClobberMemory();
    }
    PerComponent(state);
}
BENCHMARK(BM_VirtualLoop);

// Prints the world's step time as a multiple of the plain loop once both have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions, the median stands for the benchmark.
            if (run.run_type == Run::RT_Iteration && !_median.contains(run.run_name.function_name)) {
                _times[run.run_name.function_name] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                _times[run.run_name.function_name] = run.GetAdjustedRealTime();
                _median.insert(run.run_name.function_name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto world = _times.find("BM_WorldStep");
        const auto plain = _times.find("BM_VirtualLoop");
        if (world != _times.end() && plain != _times.end() && plain->second > 0.0) {
            std::printf("World::Step / virtual loop: %.2fx\n", world->second / plain->second);
        }
    }

private:
    std::map<std::string, double> _times;
    std::set<std::string> _median;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
