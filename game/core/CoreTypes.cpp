/*
 * Binds each class to the string under which the shared TypeRegistry knows it; the strings are
 * literals, so renaming a class in code leaves its registered name as it was.
 */
#include "game/core/CoreTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/core/GameState.h"
#include "game/core/HitFeedback.h"
#include "game/core/Hittable.h"
#include "game/core/Projectile.h"
#include "game/core/Timer.h"

namespace game {

void RegisterCoreTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<GameStateVariable>("GameStateVariable");
    r.Register<OnChangeGameStateEvent>("OnChangeGameStateEvent");
    r.Register<ChangeGameStatePairEvent>("ChangeGameStatePairEvent");
    r.Register<Timer>("Timer");
    r.Register<Hittable>("Hittable");
    r.Register<HitFeedback>("HitFeedback");
    r.Register<Projectile>("Projectile");
}

} // namespace game
