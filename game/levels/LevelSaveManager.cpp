/*
 * Carries the player's level index and level count between two shared variables and the key-value
 * store. LoadPlayerPref fills both variables; UpdatePlayerPref and CountAtLeastUpTo run it
 * themselves if it has not run yet, while UpdatePlayerTotalLevel counts on from whatever the
 * variable holds. UpdatePlayerPref takes the raw index from currentLevel, wraps it by the size of
 * the set, passes it through ApplySkipLevels and then writes store, variable and event in that
 * order. The level set, the skip list and the event may be absent.
 */
#include "game/levels/LevelSaveManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/store/KeyValueStore.h"

namespace game {

engine::KeyValueStore& LevelSaveManager::Store() {
    return engine::World::Current()->GetService<engine::KeyValueStore>();
}

void LevelSaveManager::LoadPlayerPref() {
    engine::KeyValueStore& store = Store();
    currentLevel->SetValue(store.GetInt(saveKey, 0, 0, kMostLevelIndex));
    const int played = store.GetInt(PlayedKey(), 0, 0, kMostLevelsPlayed);
    // 0 is also the default, so it stands for a missing count. A stored index of 7 then gives a
    // count of 7, an index of 0 gives 1.
    if (played != 0) {
        levelsPlayed->SetValue(played);
    } else {
        // A store with an index but no count starts the count at the index itself.
        levelsPlayed->SetValue(currentLevel->Value() >= 1 ? currentLevel->Value() : 1);
    }
    initialized = true;
}

void LevelSaveManager::UpdatePlayerPref() {
    if (!initialized) {
        LoadPlayerPref();
    }
    const int value = currentLevel->Value();
    const int count = levelSet ? static_cast<int>(levelSet->Count()) : 0;
    // With five levels an index of 5 becomes 0 and 7 becomes 2. An empty set keeps the index,
    // since a remainder by 0 is undefined.
    const int wrapped = count == 0 ? value : value % count;
    // Has to run before currentLevel is overwritten: ApplySkipLevels reads the unwrapped index
    // there to notice the end of the first pass.
    const int settled = ApplySkipLevels(wrapped);
    Store().SetInt(saveKey, settled);
    currentLevel->SetValue(settled);
    if (dataLoaded) {
        dataLoaded->Raise(currentLevel->Value());
    }
}

void LevelSaveManager::UpdatePlayerTotalLevel() {
    levelsPlayed->SetValue(levelsPlayed->Value() + 1);
    Store().SetInt(PlayedKey(), levelsPlayed->Value());
}

void LevelSaveManager::CountAtLeastUpTo(int levelIndex) {
    if (!initialized) {
        LoadPlayerPref();
    }
    // Index 4 is the fifth place: a count of 3 rises to 5, a count of 9 stays.
    const int place = levelIndex < INT_MAX ? levelIndex + 1 : INT_MAX;
    levelsPlayed->SetValue(std::max(levelsPlayed->Value(), place));
}

bool LevelSaveManager::IsSkippable(int level) const {
    return _skippableLevelIndexes && _skippableLevelIndexes->Contains(level);
}

int LevelSaveManager::ApplySkipLevels(int level) {
    const int count = levelSet ? static_cast<int>(levelSet->Count()) : 0;
    if (count < 2 || !_skippableLevelIndexes || _skippableLevelIndexes->Count() == 0) {
        return level;
    }
    engine::KeyValueStore& store = Store();
    if (store.GetInt(IsEveryLevelPlayedSaveKey, 0, 0, 1) != 1) {
        // On the first pass nothing is skipped; the raise past the last level ends that pass.
        if (currentLevel->Value() < count) {
            return level;
        }
        store.SetInt(IsEveryLevelPlayedSaveKey, 1);
    }
    // This can run past the set. With five levels and 3 and 4 skippable, 3 ends at 5 and
    // WrapPastEnd takes over.
    while (IsSkippable(level)) {
        ++level;
    }
    return level < count ? level : WrapPastEnd(level);
}

// Needs a level set; ApplySkipLevels calls it only with at least two levels.
int LevelSaveManager::WrapPastEnd(int level) const {
    const int count = static_cast<int>(levelSet->Count());
    for (int candidate = 0; candidate < count; ++candidate) {
        if (!IsSkippable(candidate)) {
            engine::Log::Warning("LevelSaveManager: skipping walked past the last level (" +
                                 std::to_string(level) + "); going on with level " +
                                 std::to_string(candidate));
            return candidate;
        }
    }
    // Every level is skippable, so the first one is played all the same.
    return 0;
}

void LevelSaveManager::Describe(engine::TypeBuilder& t) {
    t.Field("levelSet", &LevelSaveManager::levelSet);
    t.Field("dataLoaded", &LevelSaveManager::dataLoaded);
    t.Field("currentLevel", &LevelSaveManager::currentLevel);
    t.Field("levelsPlayed", &LevelSaveManager::levelsPlayed);
    t.Field("saveKey", &LevelSaveManager::saveKey);
    t.Field("SkippableLevelIndexes", &LevelSaveManager::_skippableLevelIndexes);
    t.Operation("LoadPlayerPref", &LevelSaveManager::LoadPlayerPref);
    t.Operation("UpdatePlayerPref", &LevelSaveManager::UpdatePlayerPref);
    t.Operation("UpdatePlayerTotalLevel", &LevelSaveManager::UpdatePlayerTotalLevel);
    t.Validate(&LevelSaveManager::Validate);
}

// The operations do not guard their variables, so a scene without them is refused at load; the
// store key is checked here rather than at the first write.
void LevelSaveManager::Validate(engine::Object& self, engine::FieldLoader& loader) {
    auto& manager = static_cast<LevelSaveManager&>(self);
    engine::RequireAssigned(loader, manager.currentLevel.get() != nullptr, "currentLevel");
    engine::RequireAssigned(loader, manager.levelsPlayed.get() != nullptr, "levelsPlayed");
    // Both keys are built from saveKey, so the first bad one is reported against that field and
    // the second is not tried.
    for (const std::string& key : {manager.saveKey, manager.saveKey + "Played"}) {
        if (const auto reason = engine::KeyValueStore::CheckKey(key)) {
            engine::FieldPath path(loader, "saveKey");
            loader.Fail("\"" + key + "\" cannot be a store key: " + *reason);
            break;
        }
    }
}

} // namespace game
