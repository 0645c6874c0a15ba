#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"

#include "app/Replay.h"

namespace app {

// Plays a replay's recorded input back on the frames it was recorded on: the screen size, the
// power cards chosen and the fingers' events, in the order the recording saw them.
class ReplayInput : public engine::InputBackend {
public:
    // `refuse` hears of a recorded answer that the run cannot have given (a card not on offer);
    // the answer is not played.
    ReplayInput(const Replay& replay, std::function<void(const std::string&)> refuse);

    void Poll(std::vector<engine::TouchEvent>& events) override;

private:
    engine::ScriptedInput _touches;
    std::vector<Replay::ScreenSize> _screens;
    std::vector<Replay::CardChoice> _cards;
    std::size_t _nextScreen = 0;
    std::size_t _nextCard = 0;
    std::function<void(const std::string&)> _refuse;
};

} // namespace app
