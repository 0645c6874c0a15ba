// The simulation of a crowded fight, frame by frame: the shipped enemy, pickup and bullet templates
// and the shipped layer matrix in a 60 x 60 arena, with
//   - N melee enemies chasing the player on the navigation mesh (the player circles the middle, so
//     every enemy keeps re-aiming), at a chosen avoidance quality;
//   - 500 XP pickups lying out of the player's reach, walked over by the crowd;
//   - 50 enemy bullets in flight, topped up between frames.
// The figures: one frame with 300 enemies at each avoidance quality, the growth from 100 to 300 to
// 1,000 enemies, the same scene with pickups meeting every layer, and a baseline frame without
// enemies measured in the same run. The family `Horde` (enemies, pickups, bullets) carries the crowd
// up to 3,000 enemies, with the cost of each enemy above the empty frame, so growth shows.
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "game/core/Projectile.h"
#include "game/enemies/MeleeEnemy.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/XpPickup.h"

#include "StressArena.h"
#include "TimingReporter.h"

namespace {

using engine::AvoidanceQuality;

void Run(benchmark::State& state, int enemies, AvoidanceQuality quality, bool pickupsMeetOnlyThePlayer,
         int pickups = bench::kPickups, int bullets = bench::kBullets) {
    bench::StressArena scene(enemies, quality, pickupsMeetOnlyThePlayer, pickups, bullets);
    const game::GameManager* manager = game::GameManager::Instance();
    if (!scene.ok || scene.Chasing() != enemies || manager == nullptr ||
        manager->CurrentState() != game::GameState::Playing) {
        state.SkipWithError("the stress scene did not load as intended");
        return;
    }
    engine::PhysicsWorld& physics = scene.world.GetService<engine::PhysicsWorld>();
    std::size_t touching = 0;
    for (auto _ : state) {
        scene.Frame();
        state.PauseTiming();
        touching += physics.touchingCount();
        scene.BetweenFrames();
        state.ResumeTiming();
    }
    state.counters["touching_pairs"] =
        static_cast<double>(touching) / static_cast<double>(state.iterations());
    state.counters["agents"] =
        static_cast<double>(scene.world.GetService<engine::NavigationWorld>().navMesh()->agentCount());
    state.counters["walking"] = static_cast<double>(scene.Walking());
}

struct Case {
    const char* name;
    int enemies;
    AvoidanceQuality quality;
    bool pickupsMeetOnlyThePlayer;
};

// Named one by one, so that the reporter can find each figure.
constexpr Case kCases[] = {
    {"Baseline_NoEnemies", 0, AvoidanceQuality::Low, true},
    {"Enemies300_AvoidanceNone", 300, AvoidanceQuality::None, true},
    {"Enemies300_AvoidanceLow", 300, AvoidanceQuality::Low, true},
    {"Enemies300_AvoidanceMedium", 300, AvoidanceQuality::Medium, true},
    {"Enemies300_AvoidanceHigh", 300, AvoidanceQuality::High, true},
    {"Enemies100_AvoidanceLow", 100, AvoidanceQuality::Low, true},
    {"Enemies1000_AvoidanceLow", 1000, AvoidanceQuality::Low, true},
    {"Enemies300_AvoidanceLow_PickupsMeetEveryLayer", 300, AvoidanceQuality::Low, false},
};

// The horde: (enemies, pickups, bullets).
constexpr std::array<std::array<int, 3>, 5> kHorde = {
    {{0, 0, 0}, {300, 500, 50}, {1000, 1000, 200}, {2000, 1000, 200}, {3000, 1000, 200}}};

std::string HordeName(const std::array<int, 3>& c) {
    return "Horde/" + std::to_string(c[0]) + "/" + std::to_string(c[1]) + "/" + std::to_string(c[2]);
}

void RegisterCases() {
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark(c.name, [c](benchmark::State& state) {
            Run(state, c.enemies, c.quality, c.pickupsMeetOnlyThePlayer);
        })->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("Horde",
                                 [](benchmark::State& state) {
                                     Run(state, static_cast<int>(state.range(0)), AvoidanceQuality::Low, true,
                                         static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
                                 })
        ->ArgNames({"enemies", "pickups", "bullets"})
        ->Unit(benchmark::kMicrosecond)
        ->Apply([](benchmark::internal::Benchmark* b) {
            for (const auto& c : kHorde) {
                b->Args({c[0], c[1], c[2]});
            }
        });
}

class StressReporter : public bench::TimingReporter {
protected:
    void Summarize() override {
        SummarizeAvoidance();
        SummarizeHorde();
    }

    // Benchmark names carry the argument names: "Horde/enemies:300/pickups:500/bullets:50".
    std::optional<double> HordeTime(const std::array<int, 3>& c) const {
        return Time("Horde/enemies:" + std::to_string(c[0]) + "/pickups:" + std::to_string(c[1]) +
                    "/bullets:" + std::to_string(c[2]));
    }

    void SummarizeHorde() {
        const auto empty = HordeTime(kHorde[0]);
        if (!empty) {
            return;
        }
        std::printf("\nHorde (enemies, pickups, bullets): ms a frame, us per enemy above the empty frame\n");
        std::optional<double> perEnemyAt300;
        for (const auto& c : kHorde) {
            const auto t = HordeTime(c);
            if (!t) {
                continue;
            }
            std::printf("  %s: %.3f ms", HordeName(c).c_str(), *t / 1000.0);
            if (c[0] > 0) {
                const double perEnemy = (*t - *empty) / c[0];
                std::printf(", %.2f us per enemy", perEnemy);
                if (c[0] == 300) {
                    perEnemyAt300 = perEnemy;
                } else if (perEnemyAt300) {
                    std::printf(" (%.2fx the cost at 300)", perEnemy / *perEnemyAt300);
                }
            }
            std::printf("\n");
        }
        const auto at1000 = HordeTime(kHorde[2]);
        const auto old1000 = Time("Enemies1000_AvoidanceLow");
        if (at1000 && old1000) {
            std::printf(
                "1000/1000/200 against 1000 enemies, 500 pickups, 50 bullets: %.2fx (goal 0.50x or less)\n",
                *at1000 / *old1000);
        }
    }

    void SummarizeAvoidance() {
        const auto base = Time("Baseline_NoEnemies");
        const auto low = [this](int n) { return Time("Enemies" + std::to_string(n) + "_AvoidanceLow"); };
        const auto at100 = low(100);
        const auto at300 = low(300);
        const auto at1000 = low(1000);
        if (!base || !at100 || !at300 || !at1000) {
            return;
        }
        std::printf("\n300 enemies, Low avoidance: %.3f ms a frame (goal under 2 ms)\n", *at300 / 1000.0);
        std::printf("per enemy above the empty frame: %.2f us at 100, %.2f us at 300, %.2f us at 1000\n",
                    (*at100 - *base) / 100.0, (*at300 - *base) / 300.0, (*at1000 - *base) / 1000.0);
        std::printf("growth: 300/100 = %.2fx, 1000/300 = %.2fx (linear would be 3.00x and 3.33x)\n",
                    *at300 / *at100, *at1000 / *at300);
        for (const char* quality : {"None", "Medium", "High"}) {
            if (const auto t = Time(std::string("Enemies300_Avoidance") + quality)) {
                std::printf("300 enemies, %s avoidance: %.3f ms a frame, %.2fx Low\n", quality, *t / 1000.0,
                            *t / *at300);
            }
        }
        if (const auto open = Time("Enemies300_AvoidanceLow_PickupsMeetEveryLayer")) {
            std::printf("pickups meeting every layer: %.2fx the frame\n", *open / *at300);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    RegisterCases();
    StressReporter reporter;
    return bench::RunAll(argc, argv, reporter);
}
