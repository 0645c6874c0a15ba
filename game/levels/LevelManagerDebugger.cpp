/*
 * Decides which level is played and asks for it by index through requestLevel. Start hands the
 * level data to the save manager and the loader, then makes the first request; NextLevelRaise and
 * ReloadLevelRaise make later ones. _endless selects between two courses: at -1 the requests
 * follow currentLevel, otherwise a reload repeats the endless level and the next step returns to
 * currentLevel unchanged.
 */
#include "game/levels/LevelManagerDebugger.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/LevelController.h"
#include "game/levels/LevelLoaderAsync.h"
#include "game/levels/LevelSaveManager.h"

namespace game {

void LevelManagerDebugger::Start() {
    // An endless start takes precedence over the forced index, so currentLevel keeps its value for
    // when the endless level is over.
    if (forceLevel && forceEndless < 0) {
        currentLevel.SetValue(forceLevelIndex);
    }
    saveManager = gameObject().GetComponentInChildren<LevelSaveManager>(true);
    if (LevelSaveManager* save = saveManager.get()) {
        // The save manager and the loader get their data before the first request goes out, since
        // the loader resolves an index against its own sets. Either of them may be absent.
        save->levelSet = levelSet;
        save->SetSkippableLevelIndexes(skippableLevelsIndex.get());
        if (forceLevel) {
            save->CountAtLeastUpTo(forceLevelIndex);
        }
    }
    if (LevelLoaderAsync* loader = gameObject().GetComponentInChildren<LevelLoaderAsync>(true)) {
        loader->levelSet = levelSet;
        loader->endlessLevels = endlessLevels;
    }
    if (forceEndless >= 0) {
        PlayEndless(forceEndless);
        return;
    }
    RequestCurrentLevel();
}

// A refused index changes nothing: _endless keeps its value and no request is raised.
void LevelManagerDebugger::PlayEndless(int index) {
    const int count = endlessLevels ? static_cast<int>(endlessLevels->Count()) : 0;
    if (index < 0 || index >= count || !levelSet) {
        engine::Log::Warning("LevelManagerDebugger: no endless level " + std::to_string(index));
        return;
    }
    // Set before the request, so a listener that reads playingEndless during the raise gets the
    // new level.
    _endless = index;
    if (requestLevel) {
        // With 10 levels in the set, endless level 2 is requested as 12, and the loader takes the
        // 10 off again.
        requestLevel->Raise(static_cast<int>(levelSet->Count()) + index);
    }
}

void LevelManagerDebugger::NextLevelRaise() {
    // Out of an endless level, the set goes on where the player had left it.
    if (_endless >= 0) {
        _endless = -1;
        RequestCurrentLevel();
        return;
    }
    // The step may run one past the end: in a set of 10, level 9 becomes 10 here. The raise below
    // has to stay between this write and the new request, because the index is corrected in that
    // gap.
    currentLevel.SetValue(currentLevel.Value() + 1);
    if (unlockedNewLevel) {
        unlockedNewLevel->Raise();
    }
    // Read again: the save manager has wrapped and skipped the index in the meantime.
    RequestCurrentLevel();
}

void LevelManagerDebugger::ReloadLevelRaise() {
    if (_endless >= 0) {
        PlayEndless(_endless);
        return;
    }
    RequestCurrentLevel();
}

void LevelManagerDebugger::RequestCurrentLevel() {
    if (requestLevel) {
        requestLevel->Raise(currentLevel.Value());
    }
}

void LevelManagerDebugger::Describe(engine::TypeBuilder& t) {
    t.Field("levelSet", &LevelManagerDebugger::levelSet);
    t.Field("currentLevel", &LevelManagerDebugger::currentLevel);
    t.Field("requestLevel", &LevelManagerDebugger::requestLevel);
    t.Field("unlockedNewLevel", &LevelManagerDebugger::unlockedNewLevel);
    t.Field("skippableLevelsIndex", &LevelManagerDebugger::skippableLevelsIndex);
    t.Field("forceLevel", &LevelManagerDebugger::forceLevel);
    t.Field("forceLevelIndex", &LevelManagerDebugger::forceLevelIndex).Unit("level index");
    t.Field("endlessLevels", &LevelManagerDebugger::endlessLevels);
    t.Field("forceEndless", &LevelManagerDebugger::forceEndless).AtLeast(-1).Unit("endless level index");
    t.Operation("PlayEndless", &LevelManagerDebugger::PlayEndless);
    t.Operation("NextLevelRaise", &LevelManagerDebugger::NextLevelRaise);
    t.Operation("ReloadLevelRaise", &LevelManagerDebugger::ReloadLevelRaise);
    t.Validate(&LevelManagerDebugger::Validate);
}

// The level set and the skip list are checked against each other once, at load: the loader and
// the save manager then only ever see indexes inside the set.
void LevelManagerDebugger::Validate(engine::Object& self, engine::FieldLoader& loader) {
    auto& debugger = static_cast<LevelManagerDebugger&>(self);
    const LevelSet* levels = debugger.levelSet.get();
    // The checks below need at least one level, as they give count - 1 as the highest index.
    if (levels == nullptr || levels->Count() == 0) {
        engine::FieldPath path(loader, "levelSet");
        loader.Fail("must name a level set with at least one level template");
        return;
    }
    const int count = static_cast<int>(levels->Count());
    for (int i = 0; i < count; ++i) {
        const engine::Ref<engine::SceneObject>& level = levels->Get(static_cast<std::size_t>(i));
        if (!level) {
            engine::FieldPath path(loader, "levelSet");
            loader.Fail("level " + std::to_string(i) + " of \"" + levels->name() + "\" names no template");
        } else if (level->GetComponent<LevelController>() == nullptr) {
            // Played, it would never be won or lost: the run would only stand there.
            engine::FieldPath path(loader, "levelSet");
            loader.Fail("level " + std::to_string(i) + " of \"" + levels->name() +
                        "\" names the template \"" + level->name() +
                        "\", which is not a level (it has no LevelController)");
        }
    }
    // The index is checked only while forceLevel is on, so an unused value may lie outside the
    // set.
    if (debugger.forceLevel && (debugger.forceLevelIndex < 0 || debugger.forceLevelIndex >= count)) {
        engine::FieldPath path(loader, "forceLevelIndex");
        loader.Fail(std::to_string(debugger.forceLevelIndex) + " is outside the level set (0 to " +
                    std::to_string(count - 1) + ")");
    }
    const LevelIndexList* skips = debugger.skippableLevelsIndex.get();
    if (skips == nullptr) {
        return;
    }
    // Distinct indexes are counted because the list may repeat itself: in a set of 3, the list 0,
    // 0, 1 has three entries but still leaves level 2 to play.
    std::set<int> distinct;
    for (const int index : skips->Items()) {
        if (index < 0 || index >= count) {
            engine::FieldPath path(loader, "skippableLevelsIndex");
            loader.Fail("skip list \"" + skips->name() + "\" holds " + std::to_string(index) +
                        ", outside the level set (0 to " + std::to_string(count - 1) + ")");
        }
        distinct.insert(index);
    }
    // A set of one level is exempt, so a skip list holding just 0 passes there.
    if (count >= 2 && static_cast<int>(distinct.size()) >= count) {
        engine::FieldPath path(loader, "skippableLevelsIndex");
        loader.Fail("skip list \"" + skips->name() + "\" skips every level, so none would be left to play");
    }
}

} // namespace game
