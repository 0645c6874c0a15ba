#pragma once

#include <optional>
#include <vector>

#include "engine/assets/EventChannel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class TypeBuilder;
}

namespace game {

class Hittable;

// Makes copies of one enemy template at its own position, one per interval, up to a maximum,
// and only while the game state is Playing. In a level played in waves it makes them only while
// its wave runs; a copy due while the player stands close comes out of another spawn point.
class EnemySpawner : public engine::Component {
public:
    float elapsedTime = 0.0f;
    float timeToSpawn = 4.0f;
    engine::Ref<Hittable> spawnTarget;
    int maxSpawnCount = 30;
    int spawnedCount = 0;
    engine::Ref<engine::EventChannel<>> OnStartGameplay;
    // The wave this spawner belongs to, from 1; 0 makes copies whatever the wave.
    int wave = 0;
    // A copy due while the player is nearer than this comes out of a spawn point farther away.
    float minPlayerDistance = 4.0f;
    // What this level makes of the template: 0 keeps the template's own value.
    int copyHealth = 0;
    int copyDamage = 0;
    float copySpeed = 0.0f;

    bool IsFinished() const { return spawnedCount >= maxSpawnCount; }
    int CopiesLeft() const { return IsFinished() ? 0 : maxSpawnCount - spawnedCount; }
    // The copies made since the last start of gameplay (destroyed ones read as absent).
    const std::vector<engine::Ref<Hittable>>& Copies() const { return _copies; }
    // The wave has begun: its first copy is due at once.
    void BeginWave() { elapsedTime = timeToSpawn; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void OnGameplayStarted();
    bool MayCount() const;
    std::optional<engine::Vec3> SpawnPoint() const;
    void Spawn(const engine::Vec3& at);
    void Tune(Hittable& copy) const;

    std::vector<engine::Ref<Hittable>> _copies;
};

} // namespace game
