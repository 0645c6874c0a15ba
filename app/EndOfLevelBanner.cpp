/*
 * Builds a hidden panel with a label and shows it when one of the game manager's win, fail or
 * retry channels fires. The constructor registers on the channels it finds, so the manager must
 * exist by then, and the destructor takes the same registrations off again. Show sets outcome,
 * text, colour and visibility together.
 */
#include "app/EndOfLevelBanner.h"

#include "engine/assets/EventChannel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"

namespace app {

namespace {

// Takes a pointer to member so that one lookup serves each channel. The result is null when there
// is no manager, so callers must test it.
engine::EventChannel<>* Channel(engine::Ref<engine::EventChannel<>> game::GameManager::*member) {
    game::GameManager* manager = game::GameManager::Instance();
    return manager != nullptr ? (manager->*member).get() : nullptr;
}

// Both channels count as a loss. Constructor and destructor walk this same list, which keeps
// registering and unregistering in step.
constexpr engine::Ref<engine::EventChannel<>> game::GameManager::*kLostChannels[] = {
    &game::GameManager::OnLevelFail, &game::GameManager::OnLevelRetry};

engine::RectTransform* Stretch(engine::SceneObject& object, const engine::Vec2& inset) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = inset;
    return rect;
}

} // namespace

EndOfLevelBanner::EndOfLevelBanner(engine::World& world) {
    engine::SceneObject* canvas = world.CreateObject("End Of Level Banner");
    canvas->AddComponent<engine::Canvas>();
    // Full width, centred; the dim backdrop keeps the text readable over enemies and effects.
    _panel = world.CreateObject("Banner Panel", canvas);
    auto* panelRect = _panel->AddComponent<engine::RectTransform>();
    panelRect->anchorMin = {0.0f, 0.5f};
    panelRect->anchorMax = {1.0f, 0.5f};
    // The anchors span the width but share one height, so -24 is taken off the parent's width
    // while 190 is the height itself.
    panelRect->sizeDelta = {-24.0f, 190.0f};
    auto* backdrop = _panel->AddComponent<engine::Image>();
    backdrop->sprite = "rounded";
    backdrop->color = {0.06f, 0.07f, 0.12f, 0.86f};
    engine::SceneObject* line = world.CreateObject("Banner Label", _panel);
    Stretch(*line, {-32.0f, -24.0f});
    _label = line->AddComponent<engine::Text>();
    _label->fontSize = 40.0f;
    _label->alignment = {engine::HorizontalTextAlignment::Center, engine::VerticalTextAlignment::Middle};
    _panel->SetActive(false);
    // `this` is both the registration key and what the callbacks capture, so the destructor must
    // unregister before the object is gone.
    if (engine::EventChannel<>* won = Channel(&game::GameManager::OnLevelWin)) {
        won->Register(this, [this] { Show(Outcome::Won, "Arena cleared!\nR plays it again"); });
    }
    for (const auto member : kLostChannels) {
        if (engine::EventChannel<>* lost = Channel(member)) {
            lost->Register(this, [this] { Show(Outcome::Lost, "You fell.\nR tries again"); });
        }
    }
}

EndOfLevelBanner::~EndOfLevelBanner() {
    if (engine::EventChannel<>* won = Channel(&game::GameManager::OnLevelWin)) {
        won->Unregister(this);
    }
    for (const auto member : kLostChannels) {
        if (engine::EventChannel<>* lost = Channel(member)) {
            lost->Unregister(this);
        }
    }
}

const std::string& EndOfLevelBanner::text() const {
    return _label->text;
}

bool EndOfLevelBanner::panelShown() const {
    return _panel->activeSelf();
}

const char* EndOfLevelBanner::Describe(Outcome outcome) {
    switch (outcome) {
    case Outcome::Won:
        return "level won";
    case Outcome::Lost:
        return "level lost";
    case Outcome::Playing:
        break;
    }
    return "";
}

// A later call replaces the earlier result, and nothing here hides the panel again.
void EndOfLevelBanner::Show(Outcome outcome, const char* message) {
    _outcome = outcome;
    _label->text = message;
    _label->color = outcome == Outcome::Won ? engine::Color{1.0f, 0.88f, 0.35f, 1.0f}
                                            : engine::Color{1.0f, 0.55f, 0.5f, 1.0f};
    _panel->SetActive(true);
}

} // namespace app
