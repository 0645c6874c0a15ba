// Navigation costs the game pays per frame: the mesh ray casts of a dash start that finds every
// candidate blocked, and a crowd of agents chasing one moving target. Clear casts and a crowd without
// avoidance are the baselines measured in the same run.
#include <array>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/Navigation.h"

namespace {

using engine::AvoidanceQuality;
using engine::Vec3;

constexpr float Dt = 1.0f / 60.0f;
constexpr int DashCasts = 39;
constexpr int Agents = 200;

// A 40 x 40 arena with a wall whose walkable edge is at x = 4.4 and a ring of pillars.
engine::SceneObject* BuildArena(engine::World& world) {
    engine::SceneObject* root = world.CreateStaged("Arena");
    root->AddComponent<engine::NavMeshSurface>()->floorSize = {40.0f, 40.0f};
    const auto block = [&](const Vec3& at, const Vec3& size) {
        engine::SceneObject* o = world.CreateStaged("Block", root);
        o->transform().setLocalPosition(at);
        o->AddComponent<engine::NavMeshObstacle>()->size = size;
    };
    block({5.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 10.0f});
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 8.0f;
        block({12.0f * std::cos(a), 1.0f, 12.0f * std::sin(a)}, {1.5f, 2.0f, 1.5f});
    }
    world.Activate(*root);
    return root;
}

// The dash's search: from the full distance down by 0.5 per cast, 39 casts at most.
void DashStart(benchmark::State& state, const Vec3& direction) {
    engine::World world;
    BuildArena(world);
    const Vec3 player(4.0f, 0.0f, 0.0f);
    int blocked = 0;
    for (int k = 0; k < DashCasts; ++k) {
        blocked +=
            engine::Navigation::Raycast(player, player + direction * (20.0f - 0.5f * k)).blocked ? 1 : 0;
    }
    const bool wantBlocked = direction.x > 0.0f;
    if (blocked != (wantBlocked ? DashCasts : 0)) {
        state.SkipWithError("the arena does not give the intended casts");
        return;
    }
    for (auto _ : state) {
        for (int k = 0; k < DashCasts; ++k) {
            const float distance = 20.0f - 0.5f * static_cast<float>(k);
            benchmark::DoNotOptimize(engine::Navigation::Raycast(player, player + direction * distance));
        }
    }
    state.counters["per_cast"] = benchmark::Counter(DashCasts, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}

// Every candidate runs into the wall right ahead.
void BM_DashStartBlocked(benchmark::State& state) {
    DashStart(state, {1.0f, 0.0f, 0.0f});
}
// Baseline: the same casts over open floor (a clear cast crosses more polygons before it ends).
void BM_DashStartClearBaseline(benchmark::State& state) {
    DashStart(state, {-0.6f, 0.0f, 0.8f});
}
BENCHMARK(BM_DashStartBlocked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DashStartClearBaseline)->Unit(benchmark::kMicrosecond);

// 200 agents in a ring chase a target circling the arena: each frame every agent is given the target's
// new position, then the world steps (the crowd update runs inside it).
void BM_CrowdChase(benchmark::State& state) {
    engine::World world;
    engine::SceneObject* root = BuildArena(world);
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < Agents; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / Agents;
        const float r = 16.0f + static_cast<float>(i % 3);
        engine::SceneObject* o = world.CreateObject("Agent", root);
        o->transform().setPosition({r * std::cos(a), 0.0f, r * std::sin(a)});
        auto* agent = o->AddComponent<engine::NavMeshAgent>();
        agent->avoidanceQuality = static_cast<AvoidanceQuality>(state.range(0));
        agents.push_back(agent);
    }
    float t = 0.0f;
    const auto frame = [&] {
        t += Dt;
        const Vec3 target(8.0f * std::cos(0.5f * t), 0.0f, 8.0f * std::sin(0.5f * t));
        for (engine::NavMeshAgent* agent : agents) {
            agent->SetDestination(target);
        }
        world.Step(Dt);
    };
    // Two seconds in, the crowd is converging and packing around the target.
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    for (auto _ : state) {
        frame();
    }
    int onMesh = 0;
    for (const engine::NavMeshAgent* agent : agents) {
        onMesh += agent->isOnNavMesh() ? 1 : 0;
    }
    if (onMesh != Agents) {
        state.SkipWithError("some agents are off the mesh");
    }
    state.counters["per_agent"] = benchmark::Counter(Agents, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdChase)
    ->ArgName("avoidance")
    ->Arg(static_cast<int>(AvoidanceQuality::None))
    ->Arg(static_cast<int>(AvoidanceQuality::Low))
    ->Arg(static_cast<int>(AvoidanceQuality::High))
    ->Unit(benchmark::kMicrosecond);

// Level load: building the arena's mesh.
void BM_BuildArenaMesh(benchmark::State& state) {
    for (auto _ : state) {
        engine::World world;
        BuildArena(world);
    }
}
BENCHMARK(BM_BuildArenaMesh)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
