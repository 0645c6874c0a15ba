#pragma once

#include "engine/input/Touch.h"

namespace engine {

// The current world's touches, for game code. With multi-touch off at most one finger is reported.
class Input {
public:
    static int touchCount();
    // Touch `index` of this frame, in the order the fingers landed; an empty touch (finger -1,
    // cancelled) outside 0..touchCount()-1 or without a world.
    static Touch GetTouch(int index);
};

} // namespace engine
