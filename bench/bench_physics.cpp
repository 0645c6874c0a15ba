// Physics costs the game leans on, each beside a baseline measured in the same run:
//   (a) the three multi-hit ray casts at the end of a dash, among 1,000 colliders over a 40 x 40
//       arena, against a brute-force loop of the same rays over 1,000 bare spheres;
//   (b) one fixed step with 500 pickup triggers around a moving player, the pickups on a layer that
//       meets the player's only, against the same step with every layer meeting and against the
//       frame of a world that holds the player alone.
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vec3;

constexpr float kStep = 0.02f; // one frame = one fixed step
constexpr int kEnemyLayer = 8;
constexpr int kPickupLayer = 9;
constexpr int kPlayerLayer = 3;
constexpr float kDashDistance = 8.0f;

// --- (a) dash rays --------------------------------------------------------------------------

struct Dash {
    Vec3 from;
    Vec3 to;
    Vec3 right;
};

std::vector<Dash> Dashes(std::mt19937& random) {
    std::uniform_real_distribution<float> along(-16.0f, 16.0f);
    std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
    std::vector<Dash> dashes;
    for (int i = 0; i < 64; ++i) {
        const Vec3 from(along(random), 0, along(random));
        const float angle = turn(random);
        const Vec3 forward(std::cos(angle), 0, std::sin(angle));
        dashes.push_back({from, from + forward * 6.0f, Vec3(forward.z, 0, -forward.x)});
    }
    return dashes;
}

// 1,000 colliders: a third enemies (capsules), a third pickups (trigger spheres), a third crates.
struct Arena {
    engine::World world;
    std::vector<Dash> dashes;
    engine::SceneObject* mover = nullptr;

    Arena() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> spot(-20.0f, 20.0f);
        for (int i = 0; i < 1000; ++i) {
            engine::SceneObject* object = world.CreateObject("Thing");
            object->transform().setPosition({spot(random), 0, spot(random)});
            if (i % 3 == 0) {
                object->setLayer(kEnemyLayer);
                auto* capsule = object->AddComponent<engine::CapsuleCollider>();
                capsule->setCenter({0, 1, 0});
                mover = object;
            } else if (i % 3 == 1) {
                object->setLayer(kPickupLayer);
                auto* sphere = object->AddComponent<engine::SphereCollider>();
                sphere->setRadius(0.3f);
                sphere->isTrigger = true;
            } else {
                object->AddComponent<engine::BoxCollider>()->setSize({1.0f, 2.0f, 1.0f});
            }
        }
        world.Step(kStep);
        dashes = Dashes(random);
    }
};

// What the player controller does when a dash ends.
std::size_t ThreeDashRays(const Dash& dash) {
    std::size_t hits = 0;
    for (const float side : {0.0f, 0.3f, -0.3f}) {
        const Vec3 offset = dash.right * side + Vec3(0, 1, 0);
        hits += engine::Physics::RaycastAll(dash.from + offset, dash.to - dash.from, kDashDistance,
                                            engine::LayerBit(kEnemyLayer))
                    .size();
    }
    return hits;
}

void BM_Baseline_BruteForceRaysOverBareSpheres(benchmark::State& state) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spot(-20.0f, 20.0f);
    std::vector<Vec3> centres;
    for (int i = 0; i < 1000; ++i) {
        centres.emplace_back(spot(random), 1.0f, spot(random));
    }
    const std::vector<Dash> dashes = Dashes(random);
    std::size_t i = 0;
    for (auto _ : state) {
        const Dash& dash = dashes[i++ % dashes.size()];
        std::size_t hits = 0;
        for (const float side : {0.0f, 0.3f, -0.3f}) {
            const Vec3 origin = dash.from + dash.right * side + Vec3(0, 1, 0);
            const Vec3 direction = glm::normalize(dash.to - dash.from);
            for (const Vec3& c : centres) {
                const Vec3 toCentre = c - origin;
                const float t = glm::dot(toCentre, direction);
                const float miss2 = glm::dot(toCentre, toCentre) - t * t;
                hits += (miss2 <= 0.25f && t >= 0.0f && t <= kDashDistance) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Baseline_BruteForceRaysOverBareSpheres);

// Nothing moved since the last query: the rays alone.
void BM_ThreeDashRays(benchmark::State& state) {
    Arena arena;
    std::size_t i = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        hits += ThreeDashRays(arena.dashes[i++ % arena.dashes.size()]);
    }
    state.counters["hits_per_dash"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ThreeDashRays);

// Something moved since (as in play, where enemies walk every frame): the first ray brings the
// 1,000 placements up to date first.
void BM_ThreeDashRays_AfterAMove(benchmark::State& state) {
    Arena arena;
    std::size_t i = 0;
    for (auto _ : state) {
        arena.mover->transform().setPosition(arena.mover->transform().position() + Vec3(0.001f, 0, 0));
        benchmark::DoNotOptimize(ThreeDashRays(arena.dashes[i++ % arena.dashes.size()]));
    }
}
BENCHMARK(BM_ThreeDashRays_AfterAMove);

// --- (b) pickups around the player ----------------------------------------------------------

struct Pickups {
    engine::World world;
    engine::SceneObject* player = nullptr;
    float angle = 0.0f;

    explicit Pickups(bool pickupsMeetOnlyThePlayer, int count) {
        engine::PhysicsWorld& physics = world.GetService<engine::PhysicsWorld>();
        if (pickupsMeetOnlyThePlayer) {
            for (int layer = 0; layer < engine::LayerCount; ++layer) {
                physics.IgnoreLayerCollision(kPickupLayer, layer, layer != kPlayerLayer);
            }
        }
        // Dropped after a fight: packed around the arena's middle, where the player circles.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> spot(-10.0f, 10.0f);
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* pickup = world.CreateObject("Pickup");
            pickup->setLayer(kPickupLayer);
            pickup->transform().setPosition({spot(random), 0.5f, spot(random)});
            auto* sphere = pickup->AddComponent<engine::SphereCollider>();
            sphere->setRadius(0.3f);
            sphere->isTrigger = true;
        }
        player = world.CreateObject("Player");
        player->setLayer(kPlayerLayer);
        player->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        player->AddComponent<engine::CapsuleCollider>()->setCenter({0, 1, 0});
        auto* range = player->AddComponent<engine::SphereCollider>();
        range->setRadius(3.0f);
        range->isTrigger = true;
        world.Step(kStep);
    }

    void Frame() {
        angle += 0.02f;
        player->transform().setPosition({6.0f * std::cos(angle), 0, 6.0f * std::sin(angle)});
        world.Step(kStep);
    }
};

void BM_Baseline_PlayerOnlyFrame(benchmark::State& state) {
    Pickups scene(true, 0);
    for (auto _ : state) {
        scene.Frame();
    }
}
BENCHMARK(BM_Baseline_PlayerOnlyFrame);

void BM_PickupStep(benchmark::State& state) {
    Pickups scene(state.range(0) != 0, 500);
    std::size_t touching = 0;
    for (auto _ : state) {
        scene.Frame();
        touching += scene.world.GetService<engine::PhysicsWorld>().touchingCount();
    }
    state.counters["touching_pairs"] =
        static_cast<double>(touching) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PickupStep)->ArgName("pickups_meet_only_player")->Arg(1)->Arg(0);

} // namespace

BENCHMARK_MAIN();
