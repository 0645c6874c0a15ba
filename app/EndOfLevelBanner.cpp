#include "app/EndOfLevelBanner.h"

#include "engine/assets/EventChannel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"

namespace app {

namespace {

engine::EventChannel<>* Channel(engine::Ref<engine::EventChannel<>> game::GameManager::*member) {
    game::GameManager* manager = game::GameManager::Instance();
    return manager != nullptr ? (manager->*member).get() : nullptr;
}

} // namespace

EndOfLevelBanner::EndOfLevelBanner(engine::World& world) {
    engine::SceneObject* canvas = world.CreateObject("End Of Level Banner");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* line = world.CreateObject("Banner Label", canvas);
    auto* rect = line->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.5f};
    rect->anchorMax = {1.0f, 0.5f};
    rect->sizeDelta = {-40.0f, 120.0f};
    _label = line->AddComponent<engine::Text>();
    _label->fontSize = 34.0f;
    _label->color = {1.0f, 0.95f, 0.7f, 1.0f};
    _label->alignment = {engine::HorizontalTextAlignment::Center, engine::VerticalTextAlignment::Middle};
    if (engine::EventChannel<>* won = Channel(&game::GameManager::OnLevelWin)) {
        won->Register(this, [this] { Show("Arena cleared!\nR plays it again"); });
    }
    if (engine::EventChannel<>* lost = Channel(&game::GameManager::OnLevelFail)) {
        lost->Register(this, [this] { Show("You fell.\nR tries again"); });
    }
}

EndOfLevelBanner::~EndOfLevelBanner() {
    if (engine::EventChannel<>* won = Channel(&game::GameManager::OnLevelWin)) {
        won->Unregister(this);
    }
    if (engine::EventChannel<>* lost = Channel(&game::GameManager::OnLevelFail)) {
        lost->Unregister(this);
    }
}

const std::string& EndOfLevelBanner::text() const {
    return _label->text;
}

void EndOfLevelBanner::Show(const char* message) {
    _label->text = message;
}

} // namespace app
