#pragma once

#include "engine/math/Math.h"

namespace engine {

// What a finger did, as a back end reports it; the input system turns these into per-frame phases.
struct TouchEvent {
    enum class Kind { Press, Move, Release, Cancel };

    Kind kind = Kind::Press;
    int fingerId = 0;
    // Screen pixels, origin bottom-left, y up.
    Vec2 position{0.0f};
};

const char* ToString(TouchEvent::Kind kind);

} // namespace engine
