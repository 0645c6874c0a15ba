/*
 * Adds dash charges to the PlayerMovement of the power's caster, or does nothing when the caster,
 * its PlayerController or the movement is absent.
 */
#include "game/powers/AdditionalDash.h"

#include "engine/registry/TypeBuilder.h"
#include "game/core/Hittable.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"

namespace game {

void AdditionalDash::UpgradePower() {
    Power::UpgradePower();
    // Reaching Base grants nothing, because OnAddPower already gives the charge for taking the
    // power.
    if (currentPowerState != PowerState::Base) {
        AddDash();
    }
}

void AdditionalDash::OnAddPower() {
    AddDash();
}

void AdditionalDash::AddDash() {
    Hittable* owner = caster.get();
    auto* player = owner != nullptr ? owner->gameObject().GetComponent<PlayerController>() : nullptr;
    if (player == nullptr) {
        return;
    }
    if (PlayerMovement* movement = player->movement.get()) {
        movement->AddDashCount(1);
    }
}

void AdditionalDash::Describe(engine::TypeBuilder& t) {
    Power::Describe(t);
}

} // namespace game
