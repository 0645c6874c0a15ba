/*
 * Builds the cards of a power choice in answer to four static events of PowersController: an offer
 * begins, a power is offered, the offer is complete, the choice ends. The panel keeps no list of
 * its cards; Cards() reads them afresh from the children of choicesParent. The one thing
 * remembered between events is _firstCard, which separates the offer being made from cards already
 * there.
 */
#include "game/ui/hud/PowerChoicePanel.h"

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"
#include "game/powers/Power.h"
#include "game/powers/PowerCatalogue.h"
#include "game/powers/PowersController.h"
#include "game/ui/hud/PowerLoader.h"

namespace game {

void PowerChoicePanel::Awake() {
    PowersController::OnOfferBegun.Add(this, &PowerChoicePanel::BeginOffer);
    PowersController::OnPowerOffered.Add(this, &PowerChoicePanel::MakeCard);
    PowersController::OnOfferMade.Add(this, &PowerChoicePanel::TraceOffer);
    PowersController::OnChoiceEnded.Add(this, &PowerChoicePanel::CloseCards);
}

void PowerChoicePanel::OnDestroy() {
    // Each Remove mirrors an Add in Awake; the events are static, so a missing one would leave a
    // handler on a destroyed panel.
    PowersController::OnOfferBegun.Remove(this, &PowerChoicePanel::BeginOffer);
    PowersController::OnPowerOffered.Remove(this, &PowerChoicePanel::MakeCard);
    PowersController::OnOfferMade.Remove(this, &PowerChoicePanel::TraceOffer);
    PowersController::OnChoiceEnded.Remove(this, &PowerChoicePanel::CloseCards);
}

void PowerChoicePanel::BeginOffer() {
    // If two cards are already up, the new offer starts at index 2 and its trace skips the first
    // two. This relies on new cards joining the end of the children.
    _firstCard = Cards().size();
}

void PowerChoicePanel::MakeCard(Power& candidate) {
    const PowerLoader* card = powerLoaderTemplate.get();
    engine::SceneObject* parent = choicesParent.get();
    if (card == nullptr || parent == nullptr) {
        return;
    }
    PowerLoader* made = gameObject().world().Instantiate(*card, std::nullopt, std::nullopt, parent);
    if (made == nullptr) {
        return;
    }
    // The card is drawn at its own size, whatever scale it was instantiated with.
    made->transform().setLocalScale(engine::Vec3(1.0f));
    // Setup records the candidate and the card's kind, which TraceOffer reads once the offer is
    // complete.
    made->Setup(candidate);
}

void PowerChoicePanel::TraceOffer() {
    if (!engine::Trace::Enabled()) {
        return;
    }
    nlohmann::json cards = nlohmann::json::array();
    const std::vector<engine::SceneObject*> all = Cards();
    for (std::size_t i = _firstCard; i < all.size(); ++i) {
        const auto* card = all[i]->GetComponent<PowerLoader>();
        const Power* power = card != nullptr ? card->currentPowerLoaded.get() : nullptr;
        // Children without a PowerLoader, or whose power is gone, are left out of the trace.
        if (power != nullptr) {
            cards.push_back({{"power", power->powerName},
                             {"class", PowerCatalogue::ClassName(*power)},
                             {"kind", ToString(card->kind())}});
        }
    }
    engine::Trace::Emit("offer", {{"cards", cards}});
}

void PowerChoicePanel::CloseCards() {
    // Works on a copied list, so destroying objects cannot disturb the walk. Any child of
    // choicesParent is removed, whether it is a card or not.
    const std::vector<engine::SceneObject*> cards = Cards();
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        if (auto* card = (*it)->GetComponent<PowerLoader>()) {
            // Close has to come before Destroy, while the card is still there to be told.
            card->Close();
        }
        gameObject().world().Destroy(*it);
    }
}

std::vector<engine::SceneObject*> PowerChoicePanel::Cards() const {
    std::vector<engine::SceneObject*> cards;
    if (const engine::SceneObject* parent = choicesParent.get()) {
        for (const engine::Transform* child : parent->transform().children()) {
            // An object marked for destruction can still be among the children; counting it would
            // shift _firstCard and close a card twice.
            if (!child->gameObject().isBeingDestroyed()) {
                cards.push_back(&child->gameObject());
            }
        }
    }
    return cards;
}

void PowerChoicePanel::Describe(engine::TypeBuilder& t) {
    t.Field("choicesParent", &PowerChoicePanel::choicesParent);
    t.Field("powerLoaderTemplate", &PowerChoicePanel::powerLoaderTemplate);
    t.Validate(&PowerChoicePanel::Validate);
}

void PowerChoicePanel::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& panel = static_cast<const PowerChoicePanel&>(self);
    // Without either reference MakeCard returns early and a choice would open with no cards, so
    // both are demanded at load.
    for (const auto& [name, set] :
         {std::pair{"choicesParent", panel.choicesParent.wasAssigned()},
          std::pair{"powerLoaderTemplate", panel.powerLoaderTemplate.wasAssigned()}}) {
        if (!set) {
            engine::FieldPath field(loader, name);
            loader.Fail("missing: the choice panel needs it");
        }
    }
}

} // namespace game
