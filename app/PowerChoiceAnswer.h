#pragma once

#include <vector>

#include "engine/core/Hook.h"

namespace game {
class PowerLoader;
}

namespace app {

// The one way a player that is not a finger (the bot, a replay) answers an open power choice, so
// that a recording sees every answer and a replay gives it back on the same frame.
class PowerChoiceAnswer {
public:
    // Takes card `card` of the open offer (clamped to the cards there are), as tapping it would.
    // With no card on offer (no powers controller in the level) the choice just closes.
    static void Choose(int card);
    // The cards of the open offer, left to right; empty when none is open.
    static std::vector<game::PowerLoader*> OpenCards();
    // Raised with the card before it is taken.
    static engine::Hook<int>& OnChosen();
};

} // namespace app
