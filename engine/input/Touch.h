#pragma once

#include "engine/input/TouchPhase.h"
#include "engine/math/Math.h"

namespace engine {

// One finger on the screen during one frame. Positions are screen pixels, origin at the bottom-left
// corner, y up.
struct Touch {
    int fingerId = -1;
    Vec2 position{0.0f};
    // Movement since the previous frame; zero on the frame the finger lands.
    Vec2 deltaPosition{0.0f};
    // An empty touch reads as cancelled: neither a press nor a release.
    TouchPhase phase = TouchPhase::Canceled;
};

} // namespace engine
