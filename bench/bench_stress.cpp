// The simulation of a crowded fight, frame by frame: the shipped enemy, pickup and bullet templates
// and the shipped layer matrix in a 60 x 60 arena, with
//   - N melee enemies chasing the player on the navigation mesh (the player circles the middle, so
//     every enemy keeps re-aiming), at a chosen avoidance quality;
//   - 500 XP pickups lying out of the player's reach, walked over by the crowd;
//   - 50 enemy bullets in flight, topped up between frames.
// The figures: one frame with 300 enemies at each avoidance quality, the growth from 100 to 300 to
// 1,000 enemies, the same scene with pickups meeting every layer, and a baseline frame without
// enemies measured in the same run.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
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

#include "ShippedContent.h"
#include "TimingReporter.h"

namespace {

using bench::kContent;
using bench::ReadText;
using engine::AvoidanceQuality;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalfArena = 30.0f;
constexpr int kPickups = 500;
constexpr int kBullets = 50;
constexpr int kPickupLayer = 9;
constexpr int kWarmUpFrames = 120;
// The player's round: enemies chase a target that never stands still.
constexpr float kRoundRadius = 10.0f;     // [Units: wu]
constexpr float kRoundSpeed = 0.4f;       // [Units: rad/s]
constexpr int kCrowdCapacity = 1200;      // room for the largest case
constexpr const char* kLevel = "Level 1"; // the shipped player's references name its level
nlohmann::json Block(const std::string& name, const Vec3& at, const Vec3& scale) {
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"scale", {scale.x, scale.y, scale.z}},
            {"components",
             {{{"type", "NavMeshObstacle"}, {"size", {1, 1, 1}}},
              {{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
              {{"type", "MeshRenderer"}, {"mesh", "box"}, {"sharedMaterial", "Arena Wall"}}}}};
}

// The shipped scene with its arena swapped for a bigger, emptier one: the game manager, its wiring,
// the camera, the stick and the level's player stay; walls and pillars are new; of the spawners,
// enemies and pickups only one spawner that never spawns is left.
std::string StressScene() {
    nlohmann::json scene = nlohmann::json::parse(ReadText(kContent / "scene.json"));
    for (nlohmann::json& object : scene["objects"]) {
        if (object["name"] != kLevel) {
            continue;
        }
        for (nlohmann::json& component : object["components"]) {
            if (component["type"] == "NavMeshSurface") {
                component["floorSize"] = {2.0f * kHalfArena, 2.0f * kHalfArena};
                component["maxAgents"] = kCrowdCapacity;
            }
        }
        nlohmann::json children = nlohmann::json::array();
        for (const nlohmann::json& child : object["children"]) {
            if (child["name"] == "Player") {
                children.push_back(child);
            }
        }
        const float wall = kHalfArena + 0.5f;
        children.push_back(Block("Wall North", {0, 1, wall}, {62, 2, 1}));
        children.push_back(Block("Wall South", {0, 1, -wall}, {62, 2, 1}));
        children.push_back(Block("Wall East", {wall, 1, 0}, {1, 2, 62}));
        children.push_back(Block("Wall West", {-wall, 1, 0}, {1, 2, 62}));
        children.push_back(bench::IdleSpawner(0.0f, -kHalfArena + 2.0f));
        for (int i = 0; i < 8; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 8.0f;
            children.push_back(Block("Pillar", {18.0f * std::cos(a), 1, 18.0f * std::sin(a)}, {2, 2, 2}));
        }
        object["children"] = children;
    }
    return scene.dump();
}

std::vector<engine::ContentLoader::Document> StressDocuments() {
    return bench::ShippedDocumentsWithScene(StressScene());
}

struct Scene {
    engine::World world;
    game::PlayerController* player = nullptr;
    std::vector<engine::Ref<game::Projectile>> bullets;
    std::mt19937 random{11};
    float roundAngle = 0.0f;
    bool ok = false;

    Scene(int enemies, AvoidanceQuality quality, bool pickupsMeetOnlyThePlayer) {
        game::RegisterGameTypes();
        engine::ContentLoader loader(world);
        if (!loader.LoadDocuments(StressDocuments())) {
            std::fprintf(stderr, "%s", loader.ErrorReport().c_str());
            return;
        }
        player = game::PlayerController::Instance();
        if (player == nullptr) {
            return;
        }
        player->maxHealth = 1 << 30;
        if (!pickupsMeetOnlyThePlayer) {
            for (int layer = 0; layer < engine::LayerCount; ++layer) {
                world.GetService<engine::PhysicsWorld>().IgnoreLayerCollision(kPickupLayer, layer, false);
            }
        }
        ok = AddEnemies(enemies, quality) && AddPickups();
        for (int frame = 0; ok && frame < kWarmUpFrames; ++frame) {
            Frame();
            BetweenFrames();
        }
    }

    Vec3 Scatter(float inner, float outer) {
        std::uniform_real_distribution<float> radius(inner, outer);
        std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
        for (;;) {
            const float r = radius(random);
            const float a = turn(random);
            const Vec3 at(r * std::cos(a), 0.0f, r * std::sin(a));
            if (std::abs(at.x) < kHalfArena - 1.5f && std::abs(at.z) < kHalfArena - 1.5f &&
                std::abs(glm::length(Vec3(at.x, 0, at.z)) - 18.0f) > 2.0f) {
                return at;
            }
        }
    }

    bool AddEnemies(int count, AvoidanceQuality quality) {
        const engine::SceneObject* melee = world.FindTemplate("Melee Enemy");
        if (melee == nullptr) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* copy = world.Instantiate(*melee, Scatter(4.0f, 28.0f));
            auto* agent = copy->GetComponent<engine::NavMeshAgent>();
            if (agent == nullptr) {
                return false;
            }
            agent->avoidanceQuality = quality;
        }
        return true;
    }

    // Beyond the player's pickup sphere all the way round, where the crowd walks.
    bool AddPickups() {
        const engine::SceneObject* gem = world.FindTemplate("XP Pickup");
        if (gem == nullptr) {
            return false;
        }
        for (int i = 0; i < kPickups; ++i) {
            world.Instantiate(*gem, Scatter(kRoundRadius + 4.0f, 28.0f));
        }
        return true;
    }

    void TopUpBullets() {
        std::erase_if(bullets, [](const engine::Ref<game::Projectile>& b) { return !b; });
        const engine::SceneObject* bullet = world.FindTemplate("Enemy Bullet");
        std::uniform_real_distribution<float> turn(0.0f, 360.0f);
        while (bullet != nullptr && static_cast<int>(bullets.size()) < kBullets) {
            const Vec3 at = Scatter(4.0f, 26.0f) + Vec3(0, 1.1f, 0);
            const engine::Quat heading = engine::math::FromEulerDegrees(Vec3(0.0f, turn(random), 0.0f));
            auto* projectile = world.Instantiate(*bullet, at, heading)->GetComponent<game::Projectile>();
            projectile->InitProjectile(9.0f);
            bullets.emplace_back(projectile);
        }
    }

    void Frame() { world.Step(kFrame); }

    // Untimed: the player walks on, stays alive, and the bullets stay fifty.
    void BetweenFrames() {
        roundAngle += kRoundSpeed * kFrame;
        player->transform().setPosition(
            {kRoundRadius * std::cos(roundAngle), 0.0f, kRoundRadius * std::sin(roundAngle)});
        player->currentHealth = player->maxHealth;
        TopUpBullets();
    }

    // Enemies walking at more than a stroll: the crowd is chasing, not standing about.
    int Walking() const {
        int n = 0;
        for (const auto* agent : world.FindObjectsOfType<engine::NavMeshAgent>()) {
            n += glm::length(agent->velocity()) > 0.5f ? 1 : 0;
        }
        return n;
    }

    int Chasing() const {
        int n = 0;
        for (const game::MeleeEnemy* e : world.FindObjectsOfType<game::MeleeEnemy>()) {
            n += e->isAlive ? 1 : 0;
        }
        return n;
    }
};

void Run(benchmark::State& state, int enemies, AvoidanceQuality quality, bool pickupsMeetOnlyThePlayer) {
    Scene scene(enemies, quality, pickupsMeetOnlyThePlayer);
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

void RegisterCases() {
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark(c.name, [c](benchmark::State& state) {
            Run(state, c.enemies, c.quality, c.pickupsMeetOnlyThePlayer);
        })->Unit(benchmark::kMicrosecond);
    }
}

class StressReporter : public bench::TimingReporter {
protected:
    void Summarize() override {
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
