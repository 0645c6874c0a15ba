/*
 * Exposes the elite's title to the engine's type description.
 */
#include "game/enemies/EliteEnemy.h"

#include "engine/registry/TypeBuilder.h"

namespace game {

void EliteEnemy::Describe(engine::TypeBuilder& t) {
    t.Field("title", &EliteEnemy::title);
}

} // namespace game
