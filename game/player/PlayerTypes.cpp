/*
 * Adds the player-side component types to the shared type registry, each under a string equal to
 * its class name. The single function only fills that registry and creates no components itself.
 */
#include "game/player/PlayerTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/player/AimShotVisual.h"
#include "game/player/GemSweep.h"
#include "game/player/HealthPickup.h"
#include "game/player/MagnetPickup.h"
#include "game/player/PickupTrigger.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Trajectory.h"
#include "game/player/XpPickup.h"

namespace game {

// The string is the key a type is registered under, so renaming a class here without keeping its
// string changes the key. A new component type for this folder needs its header included above and
// a line of its own here.
void RegisterPlayerTypes() {
    engine::TypeRegistry::Instance().Register<PlayerLevelSystem>("PlayerLevelSystem");
    engine::TypeRegistry::Instance().Register<PickupTrigger>("PickupTrigger");
    engine::TypeRegistry::Instance().Register<BasePickup>("BasePickup");
    engine::TypeRegistry::Instance().Register<XpPickup>("XpPickup");
    engine::TypeRegistry::Instance().Register<GemSweep>("GemSweep");
    engine::TypeRegistry::Instance().Register<HealthPickup>("HealthPickup");
    engine::TypeRegistry::Instance().Register<MagnetPickup>("MagnetPickup");
    engine::TypeRegistry::Instance().Register<AimShotVisual>("AimShotVisual");
    engine::TypeRegistry::Instance().Register<PlayerMovement>("PlayerMovement");
    engine::TypeRegistry::Instance().Register<PlayerController>("PlayerController");
    engine::TypeRegistry::Instance().Register<Trajectory>("Trajectory");
}

} // namespace game
