// Cost of the frame's per-component dispatch: one World::Step over 10,000 enabled components with a
// trivial Update, against a plain loop of virtual Update calls over the very same components.
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include "bench/TimingReporter.h"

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
class RatioReporter : public bench::TimingReporter {
    void Summarize() override {
        const auto world = Time("BM_WorldStep");
        const auto plain = Time("BM_VirtualLoop");
        if (world && plain && *plain > 0.0) {
            std::printf("World::Step / virtual loop: %.2fx\n", *world / *plain);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return bench::RunAll(argc, argv, reporter);
}
