#include "game/player/XpPickup.h"

#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "game/player/PlayerLevelSystem.h"

namespace game {

void XpPickup::ActivatePickup() {
    BasePickup::ActivatePickup();
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("pickup", {{"kind", "xp"}, {"amount", xpAmount}});
    }
    // A gem swept up at a win brought its XP ahead of itself.
    if (xpAmount != 0) {
        PlayerLevelSystem::OnEnemyKilled.Raise(xpAmount);
    }
}

void XpPickup::Describe(engine::TypeBuilder& t) {
    BasePickup::Describe(t);
    t.Field("xpAmount", &XpPickup::xpAmount).Unit("XP");
    t.Operation("SetXpAmount", &XpPickup::SetXpAmount);
}

} // namespace game
