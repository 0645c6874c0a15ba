/*
 * Adds static access and process-wide hooks to the base manager, firing each hook after the base
 * class has done its own state write and channel raise.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Application.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void GameManager::Awake() {
    engine::Application::setMultiTouchEnabled(false);
    BaseGameManager::Awake();
    // The first live manager keeps the slot; a later one wakes without replacing it.
    if (!_instance) {
        _instance = this;
    }
}

void GameManager::ChangeGameState(GameState state) {
    if (state == CurrentState()) {
        return;
    }
    SetState(state);
    // The level's start, win, fail and retry call SetState directly, so this hook does not fire
    // for them.
    OnGameStateChanged.Raise(state);
}

void GameManager::OnLevelLoaded() {
    StartGameplay();
}

void GameManager::StartGameplay() {
    BaseGameManager::StartGameplay();
    // This is the static hook, which hides the base class's channel of the same name; the call
    // above raised that channel.
    OnGameplayStart.Raise();
}

void GameManager::Describe(engine::TypeBuilder& t) {
    BaseGameManager::Describe(t);
    t.Operation("OnLevelLoaded", &GameManager::OnLevelLoaded);
    t.Operation("ChangeGameState", &GameManager::ChangeGameState);
}

} // namespace game
