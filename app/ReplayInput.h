#pragma once

#include <cstddef>
#include <vector>

#include "engine/input/ScriptedInput.h"

#include "app/Replay.h"

namespace app {

// Plays a replay's recorded input back on the frames it was recorded on: the screen size, the
// power cards chosen and the fingers' events, in the order the recording saw them.
class ReplayInput : public engine::InputBackend {
public:
    explicit ReplayInput(const Replay& replay);

    void Poll(std::vector<engine::TouchEvent>& events) override;

private:
    engine::ScriptedInput _touches;
    std::vector<Replay::ScreenSize> _screens;
    std::vector<Replay::CardChoice> _cards;
    std::size_t _nextScreen = 0;
    std::size_t _nextCard = 0;
};

} // namespace app
