/*
 * Turns the game manager's win, fail and retry events into a current outcome and two running
 * counts. The constructor subscribes with this object as the key, and the destructor uses the same
 * key to unsubscribe. The channels belong to the manager, so it must exist before this object is
 * built; otherwise only the static gameplay-start event is heard.
 */
#include "app/LevelOutcome.h"

#include "engine/assets/EventChannel.h"
#include "game/flow/GameManager.h"

namespace app {

namespace {

using ChannelMember = engine::Ref<engine::EventChannel<>> game::GameManager::*;

// Gives null both when there is no manager and when the manager leaves this channel unset; callers
// then skip it.
engine::EventChannel<>* Channel(ChannelMember member) {
    game::GameManager* manager = game::GameManager::Instance();
    return manager != nullptr ? (manager->*member).get() : nullptr;
}

// A level lost with the lose panel off goes straight to a retry; it was lost all the same.
constexpr ChannelMember kLostChannels[] = {&game::GameManager::OnLevelFail, &game::GameManager::OnLevelRetry};

} // namespace

LevelOutcome::LevelOutcome() {
    if (engine::EventChannel<>* won = Channel(&game::GameManager::OnLevelWin)) {
        won->Register(this, [this] { End(Outcome::Won); });
    }
    for (const ChannelMember member : kLostChannels) {
        if (engine::EventChannel<>* lost = Channel(member)) {
            lost->Register(this, [this] { End(Outcome::Lost); });
        }
    }
    // Only the outcome is reset here; the counts keep adding up over the attempts.
    game::GameManager::OnGameplayStart.Add(this, [this] { _outcome = Outcome::Playing; });
}

LevelOutcome::~LevelOutcome() {
    game::GameManager::OnGameplayStart.Remove(this);
    if (engine::EventChannel<>* won = Channel(&game::GameManager::OnLevelWin)) {
        won->Unregister(this);
    }
    for (const ChannelMember member : kLostChannels) {
        if (engine::EventChannel<>* lost = Channel(member)) {
            lost->Unregister(this);
        }
    }
}

const char* LevelOutcome::Describe(Outcome outcome) {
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

void LevelOutcome::End(Outcome outcome) {
    _outcome = outcome;
    ++(outcome == Outcome::Won ? _wins : _losses);
}

} // namespace app
