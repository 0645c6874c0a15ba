// A frame after a large fight: 500 XP pickups inside the player's pickup sphere, each flying in
// through its trigger contact, beside baselines measured in the same run:
//   - the frame of a world that holds the player alone;
//   - the same 500 pickups lying outside the sphere (no target, no contact);
//   - the approaching pickups with every layer meeting every other, so they touch each other too.
// The pickups are put back on their spots between frames (untimed), so every timed frame is the
// same approach and none arrives.
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/PickupTrigger.h"
#include "game/player/XpPickup.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 0.02f; // one frame = one fixed step
constexpr int kPlayerLayer = 3;
constexpr int kPickupLayer = 9;
constexpr int kPickups = 500;
constexpr float kPickupRange = 3.0f;

enum class Layout { Approaching, Lying };

struct Scene {
    engine::World world;
    std::vector<game::XpPickup*> pickups;
    std::vector<Vec3> spots;

    Scene(int count, Layout layout, bool pickupsMeetOnlyThePlayer) {
        engine::PhysicsWorld& physics = world.GetService<engine::PhysicsWorld>();
        if (pickupsMeetOnlyThePlayer) {
            for (int layer = 0; layer < engine::LayerCount; ++layer) {
                physics.IgnoreLayerCollision(kPickupLayer, layer, layer != kPlayerLayer);
            }
        }
        engine::SceneObject* player = world.CreateObject("Player");
        player->setTag("Player");
        player->setLayer(kPlayerLayer);
        player->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        player->AddComponent<engine::CapsuleCollider>()->setCenter({0, 1, 0});
        auto* sphere = player->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->setRadius(kPickupRange);
        player->AddComponent<game::PickupTrigger>();

        // Inside the sphere but beyond arrival, or scattered outside it.
        const float inner = layout == Layout::Approaching ? 1.6f : 6.0f;
        const float outer = layout == Layout::Approaching ? 2.9f : 20.0f;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> radius(inner, outer);
        std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
        for (int i = 0; i < count; ++i) {
            const float r = radius(random);
            const float a = turn(random);
            const Vec3 spot(r * std::cos(a), 0.5f, r * std::sin(a));
            engine::SceneObject* object = world.CreateObject("XpPickup");
            object->setLayer(kPickupLayer);
            object->transform().setPosition(spot);
            auto* ball = object->AddComponent<engine::SphereCollider>();
            ball->isTrigger = true;
            ball->setRadius(0.3f);
            pickups.push_back(object->AddComponent<game::XpPickup>());
            spots.push_back(spot);
        }
        // First frame: starts, the entering contacts and the first move.
        world.Step(kFrame);
        PutBack();
    }

    int Attracted() const {
        int n = 0;
        for (const game::XpPickup* p : pickups) {
            n += p->HasTriggered() ? 1 : 0;
        }
        return n;
    }

    void PutBack() {
        for (std::size_t i = 0; i < pickups.size(); ++i) {
            pickups[i]->transform().setPosition(spots[i]);
        }
    }
};

void Run(benchmark::State& state, Scene& scene, int expectedAttracted) {
    if (scene.Attracted() != expectedAttracted) {
        state.SkipWithError("the pickups are not in the expected state");
        return;
    }
    engine::PhysicsWorld& physics = scene.world.GetService<engine::PhysicsWorld>();
    std::size_t touching = 0;
    for (auto _ : state) {
        scene.world.Step(kFrame);
        state.PauseTiming();
        touching += physics.touchingCount();
        scene.PutBack();
        state.ResumeTiming();
    }
    state.counters["touching_pairs"] =
        static_cast<double>(touching) / static_cast<double>(state.iterations());
    if (!scene.pickups.empty()) {
        state.counters["per_pickup"] =
            benchmark::Counter(static_cast<double>(scene.pickups.size()),
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}

void BM_Baseline_PlayerAloneFrame(benchmark::State& state) {
    Scene scene(0, Layout::Approaching, true);
    Run(state, scene, 0);
}
BENCHMARK(BM_Baseline_PlayerAloneFrame);

void BM_PickupsLyingFrame(benchmark::State& state) {
    Scene scene(kPickups, Layout::Lying, true);
    Run(state, scene, 0);
}
BENCHMARK(BM_PickupsLyingFrame);

void BM_PickupsApproachingFrame(benchmark::State& state) {
    Scene scene(kPickups, Layout::Approaching, state.range(0) != 0);
    Run(state, scene, kPickups);
}
BENCHMARK(BM_PickupsApproachingFrame)->ArgName("pickups_meet_only_player")->Arg(1)->Arg(0);

} // namespace

BENCHMARK_MAIN();
