/*
 * Gathers playing time toward the next copy and, once the interval is full, instantiates the
 * template at the spawner's position until the maximum is reached. The start-of-gameplay channel,
 * joined in Awake and left in OnDestroy, resets the count for a new attempt. Start hands the
 * spawner to the level controller if there is one.
 */
#include "game/flow/EnemySpawner.h"

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/Hittable.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"

namespace game {

void EnemySpawner::Awake() {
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
    if (LevelController* level = LevelController::Instance()) {
        level->AddEnemySpawner(this);
    }
}

// A new attempt makes the spawner unfinished again; the time counted toward the next copy stays.
void EnemySpawner::OnGameplayStarted() {
    spawnedCount = 0;
}

void EnemySpawner::Update() {
    if (!GameManager::IsPlaying() || IsFinished()) {
        return;
    }
    // The frame that makes a copy adds no time, so copies come one interval plus one frame apart.
    if (elapsedTime < timeToSpawn) {
        // With timeToSpawn 4 and frames of 0.5 s, eight frames fill the interval and the ninth
        // makes the copy, 4.5 s after the last one. An interval of 0 gives a copy each frame until
        // the maximum.
        elapsedTime += engine::Time::deltaTime();
        return;
    }
    elapsedTime = 0.0f;
    // Counted before the copy is made, and even when there is no template, so a spawner without
    // one still finishes.
    ++spawnedCount;
    Spawn();
}

void EnemySpawner::Spawn() {
    Hittable* target = spawnTarget.get();
    if (target != nullptr) {
        gameObject().world().Instantiate(*target, transform().position(), engine::math::Identity(), nullptr);
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("spawn", {{"spawner", gameObject().name()},
                                      {"count", spawnedCount},
                                      {"template", target != nullptr ? target->gameObject().name() : ""}});
    }
}

void EnemySpawner::Describe(engine::TypeBuilder& t) {
    t.Field("timeToSpawn", &EnemySpawner::timeToSpawn).AtLeast(0).Unit("s");
    t.Field("spawnTarget", &EnemySpawner::spawnTarget);
    t.Field("maxSpawnCount", &EnemySpawner::maxSpawnCount).InRange(0, 100000).Unit("copies");
    t.Field("OnStartGameplay", &EnemySpawner::OnStartGameplay);
}

} // namespace game
