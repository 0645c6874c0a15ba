/*
 * Registers the level module's components and two shared-asset types with the engine's type
 * registry, each under a text name. The names are separate strings, so renaming a class does not
 * change them.
 */
#include "game/levels/LevelTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/levels/LevelLoaderAsync.h"
#include "game/levels/LevelManagerDebugger.h"
#include "game/levels/LevelNameLabel.h"
#include "game/levels/LevelSaveManager.h"
#include "game/levels/LevelTitle.h"
#include "game/levels/LevelTutorialHint.h"

namespace game {

void RegisterLevelTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // This channel and the variable below are template instances, so their names exist in the
    // registry through these calls.
    r.Register<engine::EventChannel<engine::Ref<engine::SceneObject>>>("SceneObjectEvent");
    r.Register<SceneObjectVariable>("SceneObjectVariable");
    r.Register<LevelSaveManager>("LevelSaveManager");
    r.Register<LevelManagerDebugger>("LevelManagerDebugger");
    r.Register<LevelLoaderAsync>("LevelLoaderAsync");
    r.Register<LevelNameLabel>("LevelNameLabel");
    r.Register<LevelTitle>("LevelTitle");
    r.Register<LevelTutorialHint>("LevelTutorialHint");
}

} // namespace game
