#pragma once

#include <vector>

#include "engine/input/Touch.h"

namespace game {

// The touches of this frame as one list, in the order the platform reports them.
class InputHelper {
public:
    static std::vector<engine::Touch> GetTouches();
};

} // namespace game
