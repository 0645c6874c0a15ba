#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/TouchEvent.h"
#include "engine/math/Math.h"

namespace engine {
class World;
}

namespace app {

// The bot's other hand: once a level is over it taps the end panel's button ("Next" after a win,
// "Retry" after a loss) where it shows on the screen, as a player would, so a run goes on through
// the real panels from level to level.
class PanelTapper {
public:
    explicit PanelTapper(engine::World& world) : _world(world) {}

    // True when it used the finger this poll (a press or its release).
    bool Poll(std::vector<engine::TouchEvent>& events);

private:
    // The screen point of a fully shown, tappable end-panel button, if there is one.
    bool FindButton(engine::Vec2& at) const;

    engine::World& _world;
    std::int64_t _polls = 0;
    bool _pressed = false;
    engine::Vec2 _at{0.0f};
};

} // namespace app
