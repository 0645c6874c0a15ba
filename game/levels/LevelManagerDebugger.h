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
// request. `forceLevel` pins the first level to `forceLevelIndex` for testing. The endless levels
// stand outside the set's order: one is played on request (PlayEndless, or `forceEndless` for the
// first level), is retried while it lasts, and leaves the current level and the player's progress
// as they were. Requests name an endless level by the set's count plus its place in its list.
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
    engine::Ref<LevelSet> endlessLevels;
    int forceEndless = -1; // an endless level to start on, by its place in endlessLevels; -1 for none

    void Start() override;
    void NextLevelRaise();
    void ReloadLevelRaise();
    void PlayEndless(int index);
    // The endless level being played, by its place in endlessLevels; -1 in the set's order.
    int playingEndless() const { return _endless; }

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

private:
    void RequestCurrentLevel();

    int _endless = -1;
};

} // namespace game
