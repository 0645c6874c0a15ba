#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldRef.h"

namespace engine {
class TypeBuilder;
}

namespace game {

class EnemyBase;
class EnemySpawner;
class PlayerController;

// One per level instance: starts play when the level comes up, lists the level's spawners and
// registered enemies, and declares the level won once the spawners are done and no enemy is left.
class LevelController : public engine::Component {
public:
    static LevelController* Instance() { return _instance.get(); }

    // The player of this level instance; held for the scene, not read by the level's logic.
    engine::Ref<PlayerController> playerController;
    std::vector<engine::Ref<EnemySpawner>> _enemySpawners;
    std::vector<engine::Ref<EnemyBase>> enemies;
    int xpPerEnemy = 10;
    bool triggerWin = false;
    // An endless level is never won; it lasts until the player falls.
    bool endless = false;

    void AddEnemy(EnemyBase* enemy);
    void RemoveEnemy(EnemyBase* enemyBase);
    void AddEnemySpawner(EnemySpawner* enemySpawner);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    // Only the live controller keeps the list.
    void EnemyRegistered(EnemyBase* enemy);
    void EnemyRemoved(EnemyBase* enemy);
    bool AllSpawnersFinished() const;
    bool AnyEnemyLeft() const;

    inline static engine::WorldRef<LevelController> _instance;
};

} // namespace game
