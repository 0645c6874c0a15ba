/*
 * Enters the flow components in the engine's type registry, each under a fixed name.
 */
#include "game/flow/FlowTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/flow/EnemySpawner.h"
#include "game/flow/GameManager.h"
#include "game/flow/HordeDirector.h"
#include "game/flow/LevelController.h"
#include "game/flow/RunKeeper.h"
#include "game/flow/WaveController.h"

namespace game {

void RegisterFlowTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // The string is the type's key, so renaming it breaks whatever refers to the type by that
    // name. BaseGameManager has no entry here; GameManager derives from it.
    r.Register<GameManager>("GameManager");
    r.Register<LevelController>("LevelController");
    r.Register<EnemySpawner>("EnemySpawner");
    r.Register<WaveController>("WaveController");
    r.Register<HordeDirector>("HordeDirector");
    r.Register<RunKeeper>("RunKeeper");
}

} // namespace game
