#pragma once

#include <string>

#include "engine/assets/EventChannel.h"
#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/levels/LevelSet.h"

namespace engine {
class KeyValueStore;
class TypeBuilder;
} // namespace engine

namespace game {

// Keeps the player's place in the level set across runs: the index of the level to play and the
// number of levels reached. Each advance wraps the index around the set, passes over first-pass-only
// levels once every level was played, stores the result and announces it.
class LevelSaveManager : public engine::Component {
public:
    static constexpr const char* IsEveryLevelPlayedSaveKey = "IsEveryLevelPlayed";
    // What a store may hold, read with these ranges: a level index (wrapped into the set later)
    // and a count of levels played, both far beyond any play and far from the integers' end, so
    // that the next level and the next count never overflow.
    static constexpr int kMostLevelIndex = 1'000'000;
    static constexpr int kMostLevelsPlayed = 1'000'000'000;

    engine::Ref<LevelSet> levelSet;
    engine::Ref<engine::EventChannel<int>> dataLoaded;
    engine::Ref<engine::SharedVariable<int>> currentLevel;
    engine::Ref<engine::SharedVariable<int>> levelsPlayed;
    std::string saveKey = "LevelIndex";
    bool initialized = false;

    LevelIndexList* SkippableLevelIndexes() const { return _skippableLevelIndexes.get(); }
    void SetSkippableLevelIndexes(LevelIndexList* list) { _skippableLevelIndexes = list; }

    void LoadPlayerPref();
    void UpdatePlayerPref();
    void UpdatePlayerTotalLevel();
    // A level started out of order (the debugger's force switch) counts as reached through the
    // ones before it: the stage shown is at least its place in the set. Nothing is stored.
    void CountAtLeastUpTo(int levelIndex);

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

private:
    int ApplySkipLevels(int level);
    // Past the last index (the last level, or a run reaching it, being skippable): the first level
    // that is not skipped, so the loader always gets an index inside the set.
    int WrapPastEnd(int level) const;
    bool IsSkippable(int level) const;
    std::string PlayedKey() const { return saveKey + "Played"; }
    static engine::KeyValueStore& Store();

    engine::Ref<LevelIndexList> _skippableLevelIndexes;
};

} // namespace game
