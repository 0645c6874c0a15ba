#pragma once

#include "engine/assets/EventChannel.h"
#include "engine/assets/ValueRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/levels/LevelSet.h"

namespace engine {
class TypeBuilder;
class FieldLoader;
} // namespace engine

namespace game {

class LevelSaveManager;

// Drives the level module: on its first frame it hands the level set and the skip list to the save
// manager and the loader and requests the current level; afterwards it advances or repeats on
// request. `forceLevel` pins the first level to `forceLevelIndex` for testing.
class LevelManagerDebugger : public engine::Component {
public:
    engine::Ref<LevelSet> levelSet;
    engine::ValueRef<int> currentLevel;
    engine::Ref<engine::EventChannel<int>> requestLevel;
    engine::Ref<engine::EventChannel<>> unlockedNewLevel;
    engine::Ref<LevelIndexList> skippableLevelsIndex;
    bool forceLevel = false;
    int forceLevelIndex = 0;
    engine::Ref<LevelSaveManager> saveManager;

    void Start() override;
    void NextLevelRaise();
    void ReloadLevelRaise();

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

private:
    void RequestCurrentLevel();
};

} // namespace game
