/*
 * Swaps the level in play for another in a routine spread over several frames. A request enters
 * through StartLoadingLevel, which either starts the routine or stores the index for
 * LoadAfterSignal. The routine removes the old instance, turns the index into a template, creates
 * the new instance and raises onLevelLoaded last. currentLevelObject is how one load finds the
 * instance that the previous one made.
 */
#include "game/levels/LevelLoaderAsync.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"
#include "game/levels/LevelTitle.h"

namespace game {

namespace {
const engine::SceneObject* LevelIn(const LevelSet* set, int index) {
    return set != nullptr && index >= 0 && index < static_cast<int>(set->Count())
               ? set->Get(static_cast<std::size_t>(index)).get()
               : nullptr;
}
} // namespace

// While waiting is on, a second request before the signal overwrites the first, so the latest
// index is the one loaded.
void LevelLoaderAsync::StartLoadingLevel(int levelIndex) {
    if (waitSignalBeforeLoad) {
        levelToLoad = levelIndex;
        return;
    }
    StartRoutine(LoadLevel(levelIndex));
}

void LevelLoaderAsync::LoadAfterSignal() {
    StartRoutine(LoadLevel(levelToLoad));
}

int LevelLoaderAsync::IndexInsideSet(int levelIndex) const {
    // One run of indexes covers both lists: with 10 levels and 3 endless ones, 0 to 12 pass, while
    // -1 or 13 falls back to 0.
    const int count = (levelSet ? static_cast<int>(levelSet->Count()) : 0) +
                      (endlessLevels ? static_cast<int>(endlessLevels->Count()) : 0);
    if (levelIndex >= 0 && levelIndex < count) {
        return levelIndex;
    }
    engine::Log::Warning("LevelLoaderAsync: level " + std::to_string(levelIndex) +
                         " is outside the level set of " + std::to_string(count) +
                         "; loading the first level");
    return 0;
}

engine::Routine LevelLoaderAsync::LoadLevel(int levelIndex) {
    engine::World& world = gameObject().world();
    if (currentLevelObject && currentLevelObject->Value()) {
        // A copy, so the loop below keeps watching this object even if the shared variable
        // changes.
        const engine::Ref<engine::SceneObject> old = currentLevelObject->Value();
        world.Destroy(old.get());
        // Its removal comes at the end of the frame of the request; two levels never live together.
        do {
            co_await engine::NextFrame{};
        } while (old);
    }
    const int index = IndexInsideSet(levelIndex);
    const engine::SceneObject* level = LevelAt(index);
    if (level == nullptr) {
        engine::Log::Error("LevelLoaderAsync: no level template to load");
        co_return;
    }
    engine::SceneObject* instance = world.Instantiate(*level);
    if (currentLevelObject) {
        currentLevelObject->SetValue(engine::Ref<engine::SceneObject>(instance));
    }
    co_await engine::NextFrame{};
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("levelLoaded", {{"index", index}, {"name", LevelTitle::Of(*level)}});
    }
    if (onLevelLoaded) {
        onLevelLoaded->Raise();
    }
}

const engine::SceneObject* LevelLoaderAsync::LevelAt(int index) const {
    const int count = levelSet ? static_cast<int>(levelSet->Count()) : 0;
    // With 10 levels in the set, index 11 becomes place 1 of the endless list. When both lists are
    // empty, the 0 from IndexInsideSet gives null here and LoadLevel stops with an error.
    return index < count ? LevelIn(levelSet.get(), index) : LevelIn(endlessLevels.get(), index - count);
}

void LevelLoaderAsync::Describe(engine::TypeBuilder& t) {
    t.Field("onLevelLoaded", &LevelLoaderAsync::onLevelLoaded);
    t.Field("currentLevelObject", &LevelLoaderAsync::currentLevelObject);
    t.Field("waitSignalBeforeLoad", &LevelLoaderAsync::waitSignalBeforeLoad);
    t.Operation("StartLoadingLevel", &LevelLoaderAsync::StartLoadingLevel);
    t.Operation("LoadAfterSignal", &LevelLoaderAsync::LoadAfterSignal);
}

} // namespace game
