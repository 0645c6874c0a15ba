/*
 * Enters the enemy components and the wind-up tell in the engine's type registry, each under a
 * string equal to its class name.
 */
#include "game/enemies/EnemyTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/enemies/Dummy.h"
#include "game/enemies/EliteEnemy.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/MeleeEnemy.h"
#include "game/enemies/RangedEnemy.h"
#include "game/enemies/WindUpTell.h"

namespace game {

void RegisterEnemyTypes() {
    engine::TypeRegistry::Instance().Register<EnemyBase>("EnemyBase");
    // WalkingEnemy has no entry because it is abstract; its fields are described through the
    // Describe of its subclasses.
    engine::TypeRegistry::Instance().Register<MeleeEnemy>("MeleeEnemy");
    engine::TypeRegistry::Instance().Register<RangedEnemy>("RangedEnemy");
    engine::TypeRegistry::Instance().Register<Dummy>("Dummy");
    engine::TypeRegistry::Instance().Register<WindUpTell>("WindUpTell");
    engine::TypeRegistry::Instance().Register<EliteEnemy>("EliteEnemy");
}

} // namespace game
