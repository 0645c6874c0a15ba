#include "game/enemies/EnemyTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/enemies/EnemyBase.h"

namespace game {

void RegisterEnemyTypes() {
    engine::TypeRegistry::Instance().Register<EnemyBase>("EnemyBase");
}

} // namespace game
