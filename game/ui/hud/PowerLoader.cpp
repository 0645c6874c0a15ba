/*
 * Fills one power card and carries out the choice when it is picked. Setup compares the offered
 * power with the one the player owns under the same name, settles the card's kind from that, and
 * hands the texts and art to Show and the marker count to CreateDiamonds. SelectChoice later uses
 * the power Setup stored: it upgrades the owned one or adds a clone, then raises the event that
 * ends the choice.
 */
#include "game/ui/hud/PowerLoader.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/registry/EnumNames.h"
#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/powers/Power.h"
#include "game/powers/PowerCatalogue.h"

// The names ToString gives, which reach the offer trace as each card's kind. The specialization
// must stand before ToString, its first use here. A new enumerator needs its own entry.
template <> struct engine::EnumNames<game::PowerCardKind> {
    static constexpr std::pair<game::PowerCardKind, std::string_view> values[] = {
        {game::PowerCardKind::NewPower, "new"},        {game::PowerCardKind::Improvement, "improvement"},
        {game::PowerCardKind::Evolution, "evolution"}, {game::PowerCardKind::AdditionalDash, "dash"},
        {game::PowerCardKind::Unchanged, "unchanged"},
    };
};

namespace game {

const char* ToString(PowerCardKind kind) {
    return engine::EnumName(kind, "unchanged");
}

// Meant to run once per card: CreateDiamonds appends to diamondsList, so a second call would add
// markers to those already there.
void PowerLoader::Setup(Power& power) {
    currentPowerLoaded = &power;
    // Looked up by name, so this is the player's own instance with its progress, while power is
    // the candidate on offer. Null means the player does not have it yet.
    const Power* owned = PowerCatalogue::Owned(PlayerController::Instance(), power.powerName);
    // Tested before ownership, so a dash charge keeps its own background and markers whether or
    // not the player already has one.
    if (power.isAdditionalDash) {
        _kind = PowerCardKind::AdditionalDash;
        // The template's text would say nothing about a charge: the dash's own words do.
        const std::string& text = owned != nullptr ? owned->improvementDescription : power.baseDescription;
        Show(power.powerName, &text, &additionalDashBG, power.powerIcon);
        if (owned != nullptr) {
            // Counts the improvement on offer too: two taken so far show three diamonds. A first
            // dash shows none.
            CreateDiamonds(owned->currentImprovementCount + 1, false);
        }
        return;
    }
    if (owned == nullptr) {
        _kind = PowerCardKind::NewPower;
        Show(power.powerName, &power.baseDescription, &newPowerBG, power.powerIcon);
        return;
    }
    switch (owned->currentPowerState) {
    case PowerState::Improvement:
        // With improvementsCount 3, an owned power at 3 offers its evolution, while one at 2 falls
        // through to an improvement card with three diamonds.
        if (owned->currentImprovementCount == owned->improvementsCount) {
            _kind = PowerCardKind::Evolution;
            // The title and icon come from the candidate, the description from the owned power.
            Show(power.evolutionName, &owned->evolutionDescription, &powerEvolutioBG,
                 power.powerEvolutionIcon);
            return;
        }
        _kind = PowerCardKind::Improvement;
        // Every further improvement is described as the first one is.
        Show(power.powerName, &owned->improvementDescription, &powerImprovementBG, power.powerIcon);
        CreateDiamonds(owned->currentImprovementCount + 1, true);
        return;
    case PowerState::Base:
        _kind = PowerCardKind::Improvement;
        Show(power.powerName, &owned->improvementDescription, &powerImprovementBG, power.powerIcon);
        // The first improvement, so a single diamond.
        CreateDiamonds(1, true);
        return;
    default:
        _kind = PowerCardKind::Unchanged;
        // In any other state, such as one already past improvement, there is nothing to describe,
        // so the template's text and background stay.
        Show(power.powerName, nullptr, nullptr, power.powerIcon);
        return;
    }
}

// A null description or background leaves what the template holds.
void PowerLoader::Show(const std::string& title, const std::string* description,
                       const std::string* background, const std::string& icon) {
    if (engine::Text* label = titleText.get()) {
        label->text = title;
    }
    if (engine::Text* label = descriptionText.get(); label != nullptr && description != nullptr) {
        label->text = *description;
    }
    if (engine::Image* image = bgImage.get(); image != nullptr && background != nullptr) {
        image->sprite = *background;
    }
    if (engine::Image* image = powerIcon.get()) {
        image->sprite = icon;
    }
}

void PowerLoader::CreateDiamonds(int count, bool isImprovementDiamond) {
    // The template is used both as the source of the copies and, below, as the measure of their
    // spacing.
    const engine::SceneObject* diamond =
        isImprovementDiamond ? improvementDiamondTemplate.get() : dashDiamondTemplate.get();
    engine::RectTransform* parent = diamondParent.get();
    if (diamond == nullptr || parent == nullptr) {
        return;
    }
    engine::World& world = gameObject().world();
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* marker =
            world.Instantiate(*diamond, std::nullopt, std::nullopt, &parent->gameObject());
        marker->transform().setLocalScale(engine::Vec3(1.0f));
        // Kept in creation order, because the position below comes from the index.
        diamondsList.emplace_back(marker->GetComponent<engine::RectTransform>());
    }
    // The template's own width: markers sit edge to edge from the parent's anchor.
    const auto* shape = diamond->GetComponent<engine::RectTransform>();
    // Three markers of width 32 land at x 0, 32 and 64. Without a RectTransform the width would be
    // 0 and they would pile up, which Validate rules out for a resolved template.
    const float width = shape != nullptr ? shape->rect().size().x : 0.0f;
    for (std::size_t k = 0; k < diamondsList.size(); ++k) {
        if (engine::RectTransform* marker = diamondsList[k].get()) {
            marker->anchoredPosition = engine::Vec2(static_cast<float>(k) * width, 0.0f);
        }
    }
}

void PowerLoader::SelectChoice() {
    // May be null if the offered power is gone by the time the card is tapped; the tap is then
    // ignored.
    Power* chosen = currentPowerLoaded.get();
    PlayerController* player = PlayerController::Instance();
    // One choice per offer, however many fingers tap cards in its last frame.
    if (chosen == nullptr || player == nullptr || _closed) {
        return;
    }
    if (Power* owned = PowerCatalogue::Owned(player, chosen->powerName)) {
        // Upgrades the player's instance, not the candidate, which carries none of the progress.
        owned->UpgradePower();
    } else {
        // The player gets a copy, so the offered power itself stays as it was.
        player->AddPower(chosen->Clone());
    }
    if (engine::Trace::Enabled()) {
        // Looked up again, since a power just added was not owned before; the trace thus reports
        // the state after the choice.
        const Power* now = PowerCatalogue::Owned(player, chosen->powerName);
        engine::Trace::Emit("choose", {{"power", chosen->powerName},
                                       {"class", PowerCatalogue::ClassName(*chosen)},
                                       {"state", now != nullptr ? ToString(now->currentPowerState) : "None"},
                                       {"improvements", now != nullptr ? now->currentImprovementCount : 0}});
    }
    // Raised last, so that handlers find the power already granted and the trace already written.
    if (!PlayerLevelSystem::OnEndChoosePower.Empty()) {
        PlayerLevelSystem::OnEndChoosePower.Raise();
    }
}

void PowerLoader::Describe(engine::TypeBuilder& t) {
    t.Field("titleText", &PowerLoader::titleText);
    t.Field("descriptionText", &PowerLoader::descriptionText);
    t.Field("bgImage", &PowerLoader::bgImage);
    t.Field("powerIcon", &PowerLoader::powerIcon);
    t.Field("diamondParent", &PowerLoader::diamondParent);
    t.Field("additionalDashBG", &PowerLoader::additionalDashBG);
    t.Field("newPowerBG", &PowerLoader::newPowerBG);
    t.Field("powerImprovementBG", &PowerLoader::powerImprovementBG);
    t.Field("powerEvolutioBG", &PowerLoader::powerEvolutioBG);
    t.Field("improvementDiamondTemplate", &PowerLoader::improvementDiamondTemplate);
    t.Field("dashDiamondTemplate", &PowerLoader::dashDiamondTemplate);
    t.Operation("SelectChoice", &PowerLoader::SelectChoice);
    t.Validate(&PowerLoader::Validate);
}

void PowerLoader::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& card = static_cast<const PowerLoader&>(self);
    // References count as present once assigned, background names once they are not empty.
    const std::pair<const char*, bool> present[] = {
        {"titleText", card.titleText.wasAssigned()},
        {"descriptionText", card.descriptionText.wasAssigned()},
        {"bgImage", card.bgImage.wasAssigned()},
        {"powerIcon", card.powerIcon.wasAssigned()},
        {"diamondParent", card.diamondParent.wasAssigned()},
        {"additionalDashBG", !card.additionalDashBG.empty()},
        {"newPowerBG", !card.newPowerBG.empty()},
        {"powerImprovementBG", !card.powerImprovementBG.empty()},
        {"powerEvolutioBG", !card.powerEvolutioBG.empty()},
        {"improvementDiamondTemplate", card.improvementDiamondTemplate.wasAssigned()},
        {"dashDiamondTemplate", card.dashDiamondTemplate.wasAssigned()},
    };
    for (const auto& [name, ok] : present) {
        if (!ok) {
            engine::FieldPath field(loader, name);
            loader.Fail("missing: a power card fills it");
        }
    }
    for (const auto& [name, marker] :
         {std::pair{"improvementDiamondTemplate", &card.improvementDiamondTemplate},
          std::pair{"dashDiamondTemplate", &card.dashDiamondTemplate}}) {
        const engine::SceneObject* object = marker->get();
        // CreateDiamonds needs the RectTransform for the marker's width and position. A template
        // that does not resolve is passed over here, as the loop above has already dealt with
        // unassigned ones.
        if (object != nullptr && object->GetComponent<engine::RectTransform>() == nullptr) {
            engine::FieldPath field(loader, name);
            loader.Fail("the marker template \"" + object->name() + "\" has no RectTransform");
        }
    }
}

} // namespace game
