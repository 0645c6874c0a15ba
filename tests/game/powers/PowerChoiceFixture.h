/*
 * Builds the scene in which offers of powers are tested, with short ways to make powers, own them,
 * open an offer and read its cards. The constructor wires panel, catalogue, controller and card
 * template together and activates the controller last. A test then fills controller->powers or the
 * catalogue, calls Offer(), and reads the outcome through Cards(), Offered() and State(). Cards
 * that are being destroyed don't count, so a finished offer doesn't show up in the next one.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StackLayout.h"
#include "engine/ui/Text.h"
#include "game/powers/PowersController.h"
#include "game/powers/PowersDB.h"
#include "game/ui/hud/PowerChoicePanel.h"
#include "game/ui/hud/PowerLoader.h"

#include "tests/game/player/PlayerFixture.h"
#include "tests/game/powers/RecordingPower.h"

namespace game::testing {

// The player of PlayerFixture with the choice panel of a level: a canvas holding the panel (a
// hidden canvas group) and a stack of cards, a card template whose button selects it, and the two
// diamond templates (the improvement one 24 reference pixels wide). Powers are recording powers
// made with Power(); none is offered until a test fills the lists.
class PowerChoiceFixture : public PlayerFixture {
protected:
    // The distance expected between neighbouring diamonds on a card: three of them stand at x = 0,
    // 24 and 48.
    static constexpr float kDiamondWidth = 24.0f;

    PowerChoiceFixture() {
        // Power() creates and Own() clones a type that only the tests have, so it is registered
        // before either can run.
        RecordingPower::Register();
        engine::SceneObject* canvas = world().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* panelObject = world().CreateObject("Powers Panel", canvas);
        Fill(panelObject);
        panel = panelObject->AddComponent<engine::CanvasGroup>();
        // These three values are the closed state of the panel: unseen, taking no input and
        // letting touches through to what lies beneath.
        panel->alpha = 0.0f;
        panel->interactable = false;
        panel->blocksRaycasts = false;
        engine::SceneObject* choices = world().CreateObject("Choices", panelObject);
        Fill(choices);
        choices->AddComponent<engine::StackLayout>();

        db = world().assets().Create<PowersDB>("Catalogue");
        // Staged, so that both components are added and their fields set before Activate() below;
        // on waking they find the panel, the catalogue and the template in place.
        engine::SceneObject* controllerObject = world().CreateStaged("Powers Controller");
        controller = controllerObject->AddComponent<PowersController>();
        choicePanel = controllerObject->AddComponent<PowerChoicePanel>();
        choicePanel->choicesParent = choices;
        choicePanel->powerLoaderTemplate = MakeCardTemplate();
        controller->powersCanvasGroup = panel;
        controller->powersDB = db;
        world().Activate(*controllerObject);
        // No start grant, so no level-up offers a choice of its own while a test runs.
        levels->StopAllRoutines();
    }

    // Asset names stay unique however many powers of one name a test makes.
    RecordingPower* Power(const std::string& name, bool causesDamage = true, int improvements = 4) {
        auto* power = world().assets().Create<RecordingPower>(name + "#" + std::to_string(++_made));
        power->powerName = name;
        power->evolutionName = name + " Evolved";
        // Every text and icon is derived from the name and differs from the others, so a failed
        // expectation tells which field the card was filled from: Power("P") gives "P: new" and
        // "P-evolved-icon".
        power->baseDescription = name + ": new";
        power->improvementDescription = name + ": first improvement";
        power->evolutionDescription = name + ": evolution";
        power->powerIcon = name + "-icon";
        power->powerEvolutionIcon = name + "-evolved-icon";
        power->powerCauseDamage = causesDamage;
        power->improvementsCount = improvements;
        return power;
    }

    // Gives the player a copy of `power` chosen `times` times.
    game::Power* Own(RecordingPower& power, int times) {
        // Adding the copy counts as the first choice, so the loop starts at 1. With 4
        // improvements, 1 gives Base, 3 gives the second improvement and 6 the evolution. A
        // `times` of 0 would still add the power.
        player->AddPower(power.Clone());
        game::Power* owned = player->activePowers.back().get();
        for (int i = 1; i < times; ++i) {
            owned->UpgradePower();
        }
        return owned;
    }

    // Opens an offer without a level-up. The cards can be read as soon as this returns, with no
    // Step() in between.
    void Offer() { PlayerLevelSystem::OnBeginChoosePower.Raise(); }

    std::vector<PowerLoader*> Cards() {
        std::vector<PowerLoader*> cards;
        for (const engine::Transform* child : choicePanel->choicesParent->transform().children()) {
            // A card on its way out can still be a child of the stack, so it is left out here.
            if (!child->gameObject().isBeingDestroyed()) {
                cards.push_back(child->gameObject().GetComponent<PowerLoader>());
            }
        }
        return cards;
    }
    std::vector<std::string> Offered() {
        std::vector<std::string> names;
        for (const PowerLoader* card : Cards()) {
            // Each card must have been loaded with a power, as the pointer is followed unchecked.
            names.push_back(card->currentPowerLoaded->powerName);
        }
        return names;
    }
    GameState State() const { return GameManager::Instance()->CurrentState(); }

    PowersDB* db = nullptr;
    PowersController* controller = nullptr;
    PowerChoicePanel* choicePanel = nullptr;
    engine::CanvasGroup* panel = nullptr;
    // Set by MakeCardTemplate(), not in the constructor's own body.
    engine::SceneObject* improvementDiamond = nullptr;

private:
    int _made = 0;

    static void Fill(engine::SceneObject* object) {
        auto* rect = object->AddComponent<engine::RectTransform>();
        // Anchors on the parent's opposite corners and no extra size make the rectangle follow its
        // parent, so the panel and the stack both cover the canvas.
        rect->anchorMin = engine::Vec2(0.0f);
        rect->anchorMax = engine::Vec2(1.0f);
        rect->sizeDelta = engine::Vec2(0.0f);
    }

    engine::SceneObject* Part(const std::string& name, engine::SceneObject* parent) {
        engine::SceneObject* object = world().CreateTemplate(name, parent);
        object->AddComponent<engine::RectTransform>();
        return object;
    }

    PowerLoader* MakeCardTemplate() {
        engine::SceneObject* card = world().CreateTemplate("Card");
        card->AddComponent<engine::RectTransform>()->sizeDelta = {460.0f, 190.0f};
        auto* background = card->AddComponent<engine::Image>();
        background->sprite = "template-bg";
        auto* loader = card->AddComponent<PowerLoader>();
        auto* button = card->AddComponent<engine::Button>();
        engine::OperationBinding select;
        // The target is the loader on the same object as the button. The tapping test depends on
        // this binding working in a card made from the template.
        select.target = loader;
        select.operation = "SelectChoice";
        // PowerLoader must be registered under this name by now, since the result of Find is used
        // at once.
        select.info = engine::TypeRegistry::Instance().Find("PowerLoader")->FindOperation("SelectChoice");
        button->onClick.push_back(select);
        loader->bgImage = background;
        loader->titleText = Part("Title", card)->AddComponent<engine::Text>();
        loader->descriptionText = Part("Description", card)->AddComponent<engine::Text>();
        // A placeholder that loading a card has to overwrite.
        loader->descriptionText->text = "template text";
        loader->powerIcon = Part("Icon", card)->AddComponent<engine::Image>();
        loader->diamondParent = Part("Diamonds", card)->GetComponent<engine::RectTransform>();
        // Four different backgrounds, so that a test can tell from the sprite which kind of card
        // was laid out.
        loader->additionalDashBG = "dash-bg";
        loader->newPowerBG = "new-bg";
        loader->powerImprovementBG = "improvement-bg";
        loader->powerEvolutioBG = "evolution-bg";
        improvementDiamond = world().CreateTemplate("Improvement Diamond");
        improvementDiamond->AddComponent<engine::RectTransform>()->sizeDelta = {kDiamondWidth, 24.0f};
        engine::SceneObject* dashDiamond = world().CreateTemplate("Dash Diamond");
        dashDiamond->AddComponent<engine::RectTransform>()->sizeDelta = {30.0f, 30.0f};
        // The tag lets a test tell a dash diamond from an improvement one.
        dashDiamond->setTag("dash");
        loader->improvementDiamondTemplate = improvementDiamond;
        loader->dashDiamondTemplate = dashDiamond;
        return loader;
    }
};

} // namespace game::testing
