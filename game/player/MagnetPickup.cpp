/*
 * Passes the magnet's range and duration to the target's PickupTrigger on arrival, after the base
 * step has marked the pickup as activated.
 */
#include "game/player/MagnetPickup.h"

#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/Hittable.h"
#include "game/player/PickupTrigger.h"

namespace game {

void MagnetPickup::ActivatePickup() {
    BasePickup::ActivatePickup();
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("pickup", {{"kind", "magnet"}, {"amount", magnetRange}});
    }
    Hittable* owner = target.get();
    if (owner == nullptr) {
        return;
    }
    // A target without a PickupTrigger gets no effect, yet the pickup is still used up, since
    // BasePickup::Update calls DestroyPickup right after this method.
    if (auto* trigger = owner->GetComponent<PickupTrigger>()) {
        trigger->SetPickupRange(magnetRange, magnetDuration);
    }
}

void MagnetPickup::Describe(engine::TypeBuilder& t) {
    BasePickup::Describe(t);
    t.Field("magnetRange", &MagnetPickup::magnetRange).AtLeast(0).Unit("wu");
    t.Field("magnetDuration", &MagnetPickup::magnetDuration).Unit("s; negative: for good");
}

} // namespace game
