#include "game/flow/EnemySpawner.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/Hittable.h"
#include "game/enemies/WalkingEnemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/WaveController.h"
#include "game/player/PlayerController.h"

namespace game {

void EnemySpawner::Awake() {
    // Without a channel the spawner still works, but a start of gameplay does not reset its count.
    if (engine::EventChannel<>* channel = OnStartGameplay.get()) {
        channel->Register(this, &EnemySpawner::OnGameplayStarted);
    }
}

void EnemySpawner::OnDestroy() {
    if (engine::EventChannel<>* channel = OnStartGameplay.get()) {
        channel->Unregister(this, &EnemySpawner::OnGameplayStarted);
    }
}

void EnemySpawner::Start() {
    // The controller sets its instance in its own Awake, so looking it up in Start does not depend
    // on which of the two wakes first.
    if (LevelController* level = LevelController::Instance()) {
        level->AddEnemySpawner(this);
    }
}

// A new attempt makes the spawner unfinished again; the time counted toward the next copy stays.
void EnemySpawner::OnGameplayStarted() {
    spawnedCount = 0;
    // Drops only the references; copies still standing are not destroyed here.
    _copies.clear();
}

// Outside its wave a spawner neither counts nor makes copies.
bool EnemySpawner::MayCount() const {
    if (wave == 0) {
        return true;
    }
    const LevelController* level = LevelController::Instance();
    const WaveController* waves = level != nullptr ? level->GetComponent<WaveController>() : nullptr;
    // With no wave controller there is nothing to say which wave runs, so a spawner with a wave
    // number counts there too.
    return waves == nullptr || waves->Runs(wave);
}

namespace {

// Leaves height out: offsets of 3 in x and 4 in z give 5, whatever the two y values are.
float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace

// A copy never appears on top of the player: while the player stands near this spawner the copy
// comes out of the level's nearest other spawn point that is far enough away (held only when
// there is none).
std::optional<engine::Vec3> EnemySpawner::SpawnPoint() const {
    const engine::Vec3 here = transform().position();
    const PlayerController* player = PlayerController::Instance();
    if (player == nullptr || !player->isAlive) {
        return here;
    }
    const engine::Vec3 at = player->transform().position();
    if (GroundDistance(at, here) >= minPlayerDistance) {
        return here;
    }
    std::optional<engine::Vec3> best;
    if (const LevelController* level = LevelController::Instance()) {
        for (const engine::Ref<EnemySpawner>& other : level->_enemySpawners) {
            if (other.get() == nullptr) {
                continue;
            }
            const engine::Vec3 there = other->transform().position();
            const bool farEnough = GroundDistance(at, there) >= minPlayerDistance;
            // Far enough is measured from the player, nearest from this spawner. With a minimum of
            // 4, a point 3 from the player and 2 from here loses to one 9 from the player and 6
            // from here. This spawner's own entry drops out because it is too near the player.
            if (farEnough && (!best || GroundDistance(here, there) < GroundDistance(here, *best))) {
                best = there;
            }
        }
    }
    // Also emitted when no point qualifies, with a null "to", so a held copy leaves an entry for
    // each frame it is tried.
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("spawnMoved", {{"spawner", gameObject().name()},
                                           {"player", GroundDistance(at, here)},
                                           {"to", best ? nlohmann::json::array({best->x, best->y, best->z})
                                                       : nlohmann::json()}});
    }
    return best;
}

void EnemySpawner::Update() {
    if (!GameManager::IsPlaying() || IsFinished() || !MayCount()) {
        return;
    }
    // The frame that makes a copy adds no time, so copies come one interval plus one frame apart.
    if (elapsedTime < timeToSpawn) {
        elapsedTime += engine::Time::deltaTime();
        return;
    }
    const std::optional<engine::Vec3> at = SpawnPoint();
    // elapsedTime stays full, so a held copy is tried again on the next frame that gets this far.
    if (!at) {
        return;
    }
    // Time beyond the interval is dropped: at 4.2 s of a 4 s interval the count restarts from 0,
    // not from 0.2.
    elapsedTime = 0.0f;
    // Counted whether or not a copy results, so a spawner without a template still finishes and
    // does not hold back the win in LevelController.
    ++spawnedCount;
    Spawn(*at);
}

void EnemySpawner::Spawn(const engine::Vec3& at) {
    Hittable* target = spawnTarget.get();
    if (target != nullptr) {
        Hittable* copy = gameObject().world().Instantiate(*target, at, engine::math::Identity(), nullptr);
        if (copy != nullptr) {
            Tune(*copy);
            _copies.emplace_back(copy);
        }
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("spawn", {{"spawner", gameObject().name()},
                                      {"count", spawnedCount},
                                      {"template", target != nullptr ? target->gameObject().name() : ""}});
    }
}

// One enemy template serves every level; each level's spawners say how tough its copies are.
void EnemySpawner::Tune(Hittable& copy) const {
    if (copyHealth > 0) {
        copy.maxHealth = copyHealth;
        copy.currentHealth = copyHealth;
    }
    auto* walker = dynamic_cast<WalkingEnemy*>(&copy);
    if (walker == nullptr) {
        return;
    }
    if (copyDamage > 0) {
        walker->hitDamage = copyDamage;
    }
    if (copySpeed > 0.0f) {
        walker->baseSpeed = copySpeed;
        // The nav agent has a speed field of its own, so it is written together with baseSpeed to
        // keep the two equal.
        if (engine::NavMeshAgent* agent = walker->agent.get()) {
            agent->speed = copySpeed;
        }
    }
}

void EnemySpawner::Describe(engine::TypeBuilder& t) {
    t.Field("timeToSpawn", &EnemySpawner::timeToSpawn).AtLeast(0).Unit("s");
    t.Field("spawnTarget", &EnemySpawner::spawnTarget);
    // A maximum of 0 makes the spawner finished from the start, since IsFinished compares 0 >= 0.
    t.Field("maxSpawnCount", &EnemySpawner::maxSpawnCount).InRange(0, 100000).Unit("copies");
    t.Field("OnStartGameplay", &EnemySpawner::OnStartGameplay);
    t.Field("wave", &EnemySpawner::wave).InRange(0, 100);
    t.Field("minPlayerDistance", &EnemySpawner::minPlayerDistance).AtLeast(0).AtMost(100).Unit("wu");
    t.Field("copyHealth", &EnemySpawner::copyHealth).InRange(0, 1000000).Unit("health");
    t.Field("copyDamage", &EnemySpawner::copyDamage).InRange(0, 1000000).Unit("health");
    t.Field("copySpeed", &EnemySpawner::copySpeed).AtLeast(0).AtMost(100).Unit("wu/s");
}

} // namespace game
