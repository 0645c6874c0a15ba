#pragma once

#include "game/input/HorizontalAction.h"
#include "game/input/VerticalAction.h"

namespace game {

// Flag functions for the two axis-action sets.
class Extension {
public:
    static HorizontalAction SetFlag(HorizontalAction a, HorizontalAction b);
    static HorizontalAction UnsetFlag(HorizontalAction a, HorizontalAction b);
    // True when every bit of b is set in a, so an empty b always holds.
    static bool HasFlag(HorizontalAction a, HorizontalAction b);
    static HorizontalAction ToogleFlag(HorizontalAction a, HorizontalAction b);

    static VerticalAction SetFlag(VerticalAction a, VerticalAction b);
    static VerticalAction UnsetFlag(VerticalAction a, VerticalAction b);
    static bool HasFlag(VerticalAction a, VerticalAction b);
    static VerticalAction ToogleFlag(VerticalAction a, VerticalAction b);
};

} // namespace game
