/*
 * Answers an open power choice by card number, announcing the number on a hook and then selecting
 * that card or, if none is on offer, raising the end of the choice directly.
 */
#include "app/PowerChoiceAnswer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/core/WorldHook.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/ui/hud/PowerLoader.h"

namespace app {

namespace {
engine::WorldHook<int> chosen;
} // namespace

engine::Hook<int>& PowerChoiceAnswer::OnChosen() {
    return chosen.get();
}

std::vector<game::PowerLoader*> PowerChoiceAnswer::OpenCards() {
    std::vector<game::PowerLoader*> cards;
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        return cards;
    }
    for (game::PowerLoader* card : world->FindObjectsOfType<game::PowerLoader>()) {
        if (!card->isClosed() && card->currentPowerLoaded) {
            cards.push_back(card);
        }
    }
    return cards;
}

void PowerChoiceAnswer::Choose(int card) {
    // Raised with the number as given, before clamping and even when no card is open.
    OnChosen().Raise(card);
    const std::vector<game::PowerLoader*> cards = OpenCards();
    if (cards.empty()) {
        game::PlayerLevelSystem::OnEndChoosePower.Raise();
        return;
    }
    // With three cards, 5 picks the last and -1 the first. The empty case has returned above,
    // since clamp needs an upper bound of at least 0.
    cards[static_cast<std::size_t>(std::clamp(card, 0, static_cast<int>(cards.size()) - 1))]->SelectChoice();
}

} // namespace app
