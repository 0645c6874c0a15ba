#include "app/PowerChoiceAnswer.h"

#include "game/player/PlayerLevelSystem.h"

namespace app {

engine::Hook<int>& PowerChoiceAnswer::OnChosen() {
    static engine::Hook<int> hook;
    return hook;
}

void PowerChoiceAnswer::Choose(int card) {
    OnChosen().Raise(card);
    // Until the cards exist, every answer just closes the choice.
    game::PlayerLevelSystem::OnEndChoosePower.Raise();
}

} // namespace app
