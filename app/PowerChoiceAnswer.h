#pragma once

#include "engine/core/Hook.h"

namespace app {

// The one way a player that is not a finger (the bot, a replay) answers an open power choice, so
// that a recording sees every answer and a replay gives it back on the same frame.
class PowerChoiceAnswer {
public:
    // Takes card `card` of the open choice (-1: closes it without a card).
    static void Choose(int card);
    // Raised with the card before the choice closes.
    static engine::Hook<int>& OnChosen();
};

} // namespace app
