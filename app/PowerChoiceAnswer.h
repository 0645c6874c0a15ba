#pragma once

#include <vector>

#include "engine/core/Hook.h"

namespace game {
class PowerLoader;
}

namespace app {

// The one way a player that is not a finger (the bot, --choose, a replay) answers an open power
// choice, so that a recording sees every answer and a replay gives it back on the same frame.
class PowerChoiceAnswer {
public:
    // Takes card `card` of the open choice (clamped to the cards on offer), as a tap on it would;
    // with no card on offer it just closes the choice.
    static void Choose(int card);
    // Raised with the card before the choice closes.
    static engine::Hook<int>& OnChosen();
    // The cards on offer now, in the order they are shown.
    static std::vector<game::PowerLoader*> OpenCards();
};

} // namespace app
