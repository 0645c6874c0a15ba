#pragma once

#include "game/input/HorizontalAction.h"
#include "game/input/VerticalAction.h"

namespace game {

// Flag functions for the two axis-action sets.
class Extension {
public:
    template <class E> static E SetFlag(E a, E b) { return a | b; }
    template <class E> static E UnsetFlag(E a, E b) { return a & ~b; }
    // True when every bit of b is set in a, so an empty b always holds.
    template <class E> static bool HasFlag(E a, E b) { return HasFlags(a, b); }
    template <class E> static E ToogleFlag(E a, E b) { return a ^ b; }
};

} // namespace game
