/*
 * Puts the power classes, their catalogue asset, the offer controller and two supporting types
 * into the engine's type registry, each under a string equal to its class name.
 * PowerCatalogue::Register forwards to the same registry, so both forms of call have the same
 * effect.
 */
#include "game/powers/PowerTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/powers/AdditionalDash.h"
#include "game/powers/AutoRotate.h"
#include "game/powers/ElectricBolt.h"
#include "game/powers/FistsProjectile.h"
#include "game/powers/FlameWave.h"
#include "game/powers/FloatingFists.h"
#include "game/powers/FrostStep.h"
#include "game/powers/LaserEyes.h"
#include "game/powers/Power.h"
#include "game/powers/PowerCatalogue.h"
#include "game/powers/PowersController.h"
#include "game/powers/PowersDB.h"

namespace game {

void RegisterPowerTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<Power>("Power");
    r.Register<PowersDB>("PowersDB");
    r.Register<PowersController>("PowersController");
    // These names are also what PowerCatalogue::ClassName gives back for a power.
    PowerCatalogue::Register<AdditionalDash>("AdditionalDash");
    PowerCatalogue::Register<ElectricBolt>("ElectricBolt");
    PowerCatalogue::Register<FlameWave>("FlameWave");
    PowerCatalogue::Register<LaserEyes>("LaserEyes");
    PowerCatalogue::Register<FrostStep>("FrostStep");
    PowerCatalogue::Register<FloatingFists>("FloatingFists");
    r.Register<FistsProjectile>("FistsProjectile");
    r.Register<AutoRotate>("AutoRotate");
}

} // namespace game
