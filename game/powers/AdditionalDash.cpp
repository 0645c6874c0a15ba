/*
 * Turns each step of this power into one more dash charge on the caster's PlayerMovement. The
 * power stores no count of its own: the card figures read the movement's dashCount.
 */
#include "game/powers/AdditionalDash.h"

#include "engine/registry/TypeBuilder.h"
#include "game/core/Hittable.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"

namespace game {

void AdditionalDash::UpgradePower() {
    Power::UpgradePower();
    // The state is read after the base class has handled the upgrade; Base adds nothing here.
    if (currentPowerState != PowerState::Base) {
        AddDash();
    }
}

void AdditionalDash::OnAddPower() {
    AddDash();
}

std::vector<CardFigure> AdditionalDash::Figures() const {
    const PlayerMovement* movement = Movement();
    return {{"Dash charges", movement != nullptr ? static_cast<float>(movement->dashCount) : 0.0f, ""}};
}

// Every choice of it adds a charge, the first through OnAddPower.
std::vector<CardFigure> AdditionalDash::FiguresAfterUpgrade() const {
    std::vector<CardFigure> figures = Figures();
    // Relies on Figures putting the dash charges first.
    figures[0].value += 1.0f;
    return figures;
}

void AdditionalDash::AddDash() {
    // Goes from caster to controller to movement, and a missing link means no charge is added.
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
