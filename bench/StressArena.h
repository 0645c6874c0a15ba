#pragma once

// The crowded fight of the stress benchmarks: the shipped enemy, pickup and bullet templates and
// the shipped layer matrix in a 60 x 60 arena, with N melee enemies chasing the player on the
// navigation mesh (the player circles the middle, so every enemy keeps re-aiming), 500 XP pickups
// lying out of the player's reach and 50 enemy bullets in flight, topped up between frames (the
// pickups and bullets can be counted otherwise).
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"
#include "game/core/Projectile.h"
#include "game/enemies/MeleeEnemy.h"
#include "game/player/PlayerController.h"

#include "ShippedContent.h"

namespace bench {

using engine::AvoidanceQuality;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalfArena = 30.0f;
constexpr int kPickups = 500;
constexpr int kBullets = 50;
constexpr int kPickupLayer = 9;
constexpr int kWarmUpFrames = 120;
// The player's round: enemies chase a target that never stands still.
constexpr float kRoundRadius = 10.0f; // [Units: wu]
constexpr float kRoundSpeed = 0.4f;   // [Units: rad/s]
constexpr int kCrowdCapacity = 3200;  // room for the largest case
constexpr int kLevelIndex = 1;        // "Level 1" in the shipped level set
inline nlohmann::json Block(const std::string& name, const Vec3& at, const Vec3& scale) {
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"scale", {scale.x, scale.y, scale.z}},
            {"components",
             {{{"type", "NavMeshObstacle"}, {"size", {1, 1, 1}}},
              {{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
              {{"type", "MeshRenderer"}, {"mesh", "box"}, {"sharedMaterial", "Arena Wall"}}}}};
}

// The first level with its arena swapped for a bigger, emptier one: the player and the level's
// cameras stay; walls and pillars are new; of the spawners, enemies and pickups only one spawner that
// never spawns is left.
inline std::string StressLevel() {
    nlohmann::json level = nlohmann::json::parse(ReadText(kContent / "templates" / "Level1.json"));
    for (nlohmann::json& component : level["components"]) {
        if (component["type"] == "NavMeshSurface") {
            component["floorSize"] = {2.0f * kHalfArena, 2.0f * kHalfArena};
            component["maxAgents"] = kCrowdCapacity;
        }
    }
    nlohmann::json children = nlohmann::json::array();
    for (const nlohmann::json& child : level["children"]) {
        const std::string name = child["name"].get<std::string>();
        if (name == "Player" || name.find("Camera") != std::string::npos) {
            children.push_back(child);
        }
    }
    const float wall = kHalfArena + 0.5f;
    children.push_back(Block("Wall North", {0, 1, wall}, {62, 2, 1}));
    children.push_back(Block("Wall South", {0, 1, -wall}, {62, 2, 1}));
    children.push_back(Block("Wall East", {wall, 1, 0}, {1, 2, 62}));
    children.push_back(Block("Wall West", {-wall, 1, 0}, {1, 2, 62}));
    children.push_back(IdleSpawner(0.0f, -kHalfArena + 2.0f));
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 8.0f;
        children.push_back(Block("Pillar", {18.0f * std::cos(a), 1, 18.0f * std::sin(a)}, {2, 2, 2}));
    }
    level["children"] = children;
    return level.dump();
}

inline std::vector<engine::ContentLoader::Document> StressDocuments() {
    return ShippedDocumentsWithLevel(kLevelIndex, "Level1.json", StressLevel());
}

struct StressArena {
    engine::World world;
    game::PlayerController* player = nullptr;
    std::vector<engine::Ref<game::Projectile>> bullets;
    std::mt19937 random{11};
    float roundAngle = 0.0f;
    int bulletCount = kBullets;
    bool ok = false;

    StressArena(int enemies, AvoidanceQuality quality, bool pickupsMeetOnlyThePlayer, int pickups = kPickups,
                int bulletsInFlight = kBullets)
        : bulletCount(bulletsInFlight) {
        game::RegisterGameTypes();
        engine::Log::SetEcho(false); // the player logs where it looks, frame after frame
        engine::ContentLoader loader(world);
        if (!loader.LoadDocuments(StressDocuments())) {
            std::fprintf(stderr, "%s", loader.ErrorReport().c_str());
            return;
        }
        // The level module builds the level on the first frame.
        world.Step(kFrame);
        world.Step(kFrame);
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
        ok = AddEnemies(enemies, quality) && AddPickups(pickups);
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
    bool AddPickups(int count) {
        const engine::SceneObject* gem = world.FindTemplate("XP Pickup");
        if (gem == nullptr) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            world.Instantiate(*gem, Scatter(kRoundRadius + 4.0f, 28.0f));
        }
        return true;
    }

    void TopUpBullets() {
        std::erase_if(bullets, [](const engine::Ref<game::Projectile>& b) { return !b; });
        const engine::SceneObject* bullet = world.FindTemplate("Enemy Bullet");
        std::uniform_real_distribution<float> turn(0.0f, 360.0f);
        while (bullet != nullptr && static_cast<int>(bullets.size()) < bulletCount) {
            const Vec3 at = Scatter(4.0f, 26.0f) + Vec3(0, 1.1f, 0);
            const engine::Quat heading = engine::math::FromEulerDegrees(Vec3(0.0f, turn(random), 0.0f));
            auto* projectile = world.Instantiate(*bullet, at, heading)->GetComponent<game::Projectile>();
            projectile->InitProjectile(9.0f);
            bullets.emplace_back(projectile);
        }
    }

    void Frame() { world.Step(kFrame); }

    // Untimed: the player walks on, stays alive, the bullets stay fifty and no choice holds play.
    void BetweenFrames() {
        roundAngle += kRoundSpeed * kFrame;
        player->transform().setPosition(
            {kRoundRadius * std::cos(roundAngle), 0.0f, kRoundRadius * std::sin(roundAngle)});
        player->currentHealth = player->maxHealth;
        TopUpBullets();
        CloseOpenChoice();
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

} // namespace bench
