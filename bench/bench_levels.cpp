// A level change as the loader makes it, on the shipped content: the instance destroyed (flushed at
// the end of a frame), the next built, its navigation mesh baked in its creation. It must fit in one
// 60 Hz frame; the figures are printed as ratios to that budget and to a plain frame of play.
#include <cstdio>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/levels/LevelLoaderAsync.h"
#include "game/levels/LevelSet.h"

#include "bench/TimingReporter.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr double kFrameBudgetNs = 1e9 / 60.0;

struct ShippedLevels {
    ShippedLevels() {
        game::RegisterGameTypes();
        engine::Log::SetEcho(false); // the level's own chatter is not what is measured
        const auto content = std::filesystem::path(SLINGDASH_SOURCE_DIR) / "content";
        engine::ContentLoader loader(world);
        ok = loader.LoadFolder(content);
        if (!ok) {
            std::fprintf(stderr, "%s", loader.ErrorReport().c_str());
            return;
        }
        world.Step(kDt); // the first level is built on the first frame
        world.Step(kDt);
        levelLoader = world.FindObjectOfType<game::LevelLoaderAsync>();
    }

    // The level with the most objects: the costliest to replace.
    const engine::SceneObject* Largest() const {
        const engine::SceneObject* largest = nullptr;
        std::size_t most = 0;
        for (const auto& level : levelLoader->levelSet->Items()) {
            const std::size_t size = level ? level->transform().children().size() : 0;
            if (level && size >= most) {
                most = size;
                largest = level.get();
            }
        }
        return largest;
    }

    engine::World world;
    game::LevelLoaderAsync* levelLoader = nullptr;
    bool ok = false;
};

void BM_LevelChange(benchmark::State& state) {
    ShippedLevels levels;
    if (!levels.ok) {
        state.SkipWithError("content refused");
        return;
    }
    const engine::SceneObject* largest = levels.Largest();
    engine::SceneObject* instance = levels.levelLoader->currentLevelObject->Value().get();
    for (auto _ : state) {
        levels.world.Destroy(instance);
        levels.world.Step(kDt); // the removal happens at the end of this frame
        instance = levels.world.Instantiate(*largest);
        benchmark::DoNotOptimize(instance);
    }
}
BENCHMARK(BM_LevelChange)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// One frame of the level in play, the part of a change that is not the change itself.
void BM_PlainFrame(benchmark::State& state) {
    ShippedLevels levels;
    if (!levels.ok) {
        state.SkipWithError("content refused");
        return;
    }
    for (auto _ : state) {
        levels.world.Step(kDt);
    }
}
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

class LevelReporter : public bench::TimingReporter {
protected:
    void Summarize() override {
        const auto change = Time("BM_LevelChange");
        const auto frame = Time("BM_PlainFrame");
        if (!change) {
            return;
        }
        // Times are in the benchmarks' unit (milliseconds).
        const double changeNs = *change * 1e6;
        std::printf("level change: %.2f ms, %.3f of a 16.7 ms frame\n", *change, changeNs / kFrameBudgetNs);
        if (frame && *frame > 0.0) {
            std::printf("plain frame: %.3f ms; a change costs %.1f plain frames\n", *frame, *change / *frame);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    LevelReporter reporter;
    return bench::RunAll(argc, argv, reporter);
}
