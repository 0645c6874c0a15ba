#include "game/powers/PowerTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/powers/AdditionalDash.h"
#include "game/powers/Power.h"
#include "game/powers/PowerCatalogue.h"
#include "game/powers/PowersController.h"
#include "game/powers/PowersDB.h"

namespace game {

void RegisterPowerTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Register<Power>("Power");
    registry.Register<PowersDB>("PowersDB");
    registry.Register<PowersController>("PowersController");
    PowerCatalogue::Register<AdditionalDash>("AdditionalDash");
}

} // namespace game
