/*
 * Rewrites the heading when a power choice begins, picking between two authored texts by asking
 * the current player's level system whether this choice is the start grant. The component does
 * nothing per frame: it lives on one subscription, made in Awake and dropped in OnDestroy.
 */
#include "game/ui/hud/ChoiceHeading.h"

#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"

namespace game {

void ChoiceHeading::Awake() {
    PlayerLevelSystem::OnBeginChoosePower.Add(this, &ChoiceHeading::ChoiceOpened);
}

void ChoiceHeading::OnDestroy() {
    // The event is static and outlives this component, so a handler left behind would be called on
    // a destroyed object.
    PlayerLevelSystem::OnBeginChoosePower.Remove(this, &ChoiceHeading::ChoiceOpened);
}

void ChoiceHeading::ChoiceOpened() {
    engine::Text* text = label.get();
    if (text == nullptr) {
        return;
    }
    const PlayerController* player = PlayerController::Instance();
    const PlayerLevelSystem* levels = player != nullptr ? player->LevelSystem() : nullptr;
    // With no player or no level system the level-up text is used.
    text->text = levels != nullptr && levels->LevelUpIsStartGrant() ? firstChoiceText : levelUpText;
}

void ChoiceHeading::Describe(engine::TypeBuilder& t) {
    t.Field("label", &ChoiceHeading::label);
    t.Field("firstChoiceText", &ChoiceHeading::firstChoiceText);
    t.Field("levelUpText", &ChoiceHeading::levelUpText);
    t.Validate(&ChoiceHeading::Validate);
}

void ChoiceHeading::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& heading = static_cast<const ChoiceHeading&>(self);
    engine::RequireAssigned(loader, heading.label.wasAssigned(), "label");
    for (const auto& [name, text] : {std::pair{"firstChoiceText", &heading.firstChoiceText},
                                     std::pair{"levelUpText", &heading.levelUpText}}) {
        // An empty text would leave the choice with a blank heading, so it fails at load.
        if (text->empty()) {
            engine::FieldPath field(loader, name);
            loader.Fail("missing: the heading says it over the cards");
        }
    }
}

} // namespace game
