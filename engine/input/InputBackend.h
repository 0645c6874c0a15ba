#pragma once

#include <vector>

#include "engine/input/TouchEvent.h"

namespace engine {

// A source of finger events: the platform's touch screen (or mouse), a scripted timeline, a replay.
// The input system polls it once per frame, after the frame's time has advanced and before any
// component runs, and derives the touch phases itself, so every back end gets the same rules.
class InputBackend {
public:
    virtual ~InputBackend() = default;

    // Appends, oldest first, what the fingers did since the previous poll. Events of a frame may
    // come in any number: a press and its release in one poll are spread over two frames.
    virtual void Poll(std::vector<TouchEvent>& events) = 0;
};

} // namespace engine
