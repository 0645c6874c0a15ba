#include "game/player/GemSweep.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"
#include "game/player/PlayerController.h"
#include "game/player/XpPickup.h"

namespace game {

void GemSweep::CollectAll() {
    PlayerController* player = PlayerController::Instance();
    if (player == nullptr) {
        return;
    }
    int gems = 0;
    long long xp = 0;
    for (XpPickup* gem : gameObject().world().FindObjectsOfType<XpPickup>()) {
        if (gem->HasTriggered()) {
            continue; // on its way already, counted when it arrives
        }
        // The won level's build is already handed on: the gem only finishes its journey.
        const int amount = gem->XpAmount();
        gem->SetXpAmount(0);
        gem->Pickup(player);
        ++gems;
        xp += amount;
    }
    if (gems > 0 && engine::Trace::Enabled()) {
        engine::Trace::Emit("gemSweep", {{"gems", gems}, {"xp", xp}});
    }
}

void GemSweep::Describe(engine::TypeBuilder& t) {
    t.Operation("CollectAll", &GemSweep::CollectAll);
}

} // namespace game
