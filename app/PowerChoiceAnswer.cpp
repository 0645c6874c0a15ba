#include "app/PowerChoiceAnswer.h"

#include "engine/core/World.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/ui/hud/PowerLoader.h"

namespace app {

engine::Hook<int>& PowerChoiceAnswer::OnChosen() {
    static engine::Hook<int> hook;
    return hook;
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
    OnChosen().Raise(card);
    const std::vector<game::PowerLoader*> cards = OpenCards();
    if (card >= 0 && card < static_cast<int>(cards.size())) {
        cards[static_cast<std::size_t>(card)]->SelectChoice();
        return;
    }
    game::PlayerLevelSystem::OnEndChoosePower.Raise();
}

} // namespace app
