/*
 * Lists the levels of a loaded world by name, with all queries going through one lookup that
 * yields a debugger only when its level set is assigned, so that they agree on whether the content
 * has a set.
 */
#include "app/LevelSetNames.h"

#include "engine/core/World.h"
#include "game/flow/LevelController.h"
#include "game/levels/LevelManagerDebugger.h"
#include "game/levels/LevelTitle.h"

namespace app {

namespace {
const game::LevelManagerDebugger* Debugger(const engine::World& world) {
    const game::LevelManagerDebugger* debugger = world.FindObjectOfType<game::LevelManagerDebugger>(true);
    return debugger != nullptr && debugger->levelSet ? debugger : nullptr;
}
} // namespace

bool HasLevelSet(const engine::World& world) {
    return Debugger(world) != nullptr;
}

std::vector<std::string> LevelSetNames(const engine::World& world) {
    std::vector<std::string> names;
    if (const game::LevelManagerDebugger* debugger = Debugger(world)) {
        for (const auto& level : debugger->levelSet->Items()) {
            // A null entry still takes a slot, so a name's index stays the level's index: with the
            // second of three levels null, names[1] is "(missing level)".
            names.push_back(level ? game::LevelTitle::Of(*level) : std::string("(missing level)"));
        }
        return names;
    }
    for (const game::LevelController* level : world.FindObjectsOfType<game::LevelController>()) {
        names.push_back(level->gameObject().name());
    }
    return names;
}

std::vector<std::string> EndlessLevelNames(const engine::World& world) {
    std::vector<std::string> names;
    // Null without a level set, so the result is then empty.
    const game::LevelManagerDebugger* debugger = Debugger(world);
    if (debugger != nullptr && debugger->endlessLevels) {
        for (const auto& level : debugger->endlessLevels->Items()) {
            names.push_back(level ? game::LevelTitle::Of(*level) : std::string("(missing level)"));
        }
    }
    return names;
}

} // namespace app
