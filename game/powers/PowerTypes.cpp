#include "game/powers/PowerTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/powers/AutoRotate.h"
#include "game/powers/FistsProjectile.h"
#include "game/powers/FloatingFists.h"
#include "game/powers/FrostStep.h"
#include "game/powers/LaserEyes.h"
#include "game/powers/Power.h"

namespace game {

void RegisterPowerTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<Power>("Power");
    r.Register<LaserEyes>("LaserEyes");
    r.Register<FrostStep>("FrostStep");
    r.Register<FloatingFists>("FloatingFists");
    r.Register<FistsProjectile>("FistsProjectile");
    r.Register<AutoRotate>("AutoRotate");
}

} // namespace game
