#include "game/powers/PowerTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/powers/Power.h"

namespace game {

void RegisterPowerTypes() {
    engine::TypeRegistry::Instance().Register<Power>("Power");
}

} // namespace game
