#pragma once

#include "engine/assets/EventChannel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeBuilder;
}

namespace game {

class Hittable;

// Makes copies of one enemy template at its own position, one per interval, up to a maximum,
// and only while the game state is Playing.
class EnemySpawner : public engine::Component {
public:
    float elapsedTime = 0.0f;
    float timeToSpawn = 4.0f;
    engine::Ref<Hittable> spawnTarget;
    int maxSpawnCount = 30;
    int spawnedCount = 0;
    engine::Ref<engine::EventChannel<>> OnStartGameplay;

    bool IsFinished() const { return spawnedCount >= maxSpawnCount; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void OnGameplayStarted();
    void Spawn();
};

} // namespace game
