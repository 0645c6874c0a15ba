#pragma once

#include <algorithm>

namespace app {

// The pace a replay is shown at in the window: the recorded frames at the times they took, times a
// speed the viewer doubles (1x to 16x, then back to 1x). A drawn frame steps every recorded frame
// its time and speed have paid for, at most kMostStepsPerFrame, so that a slow machine does not fall
// ever further behind; what is left over carries into the next drawn frame, at most a second.
class ReplayPace {
public:
    static constexpr int kFastest = 16;
    static constexpr int kMostStepsPerFrame = 64;

    int speed() const { return _speed; }
    void SpeedUp() { _speed = _speed >= kFastest ? 1 : _speed * 2; }
    void Restart() { _budget = 0.0; }

    // Steps `replay` (Done(), NextFrameTime(), StepFrame()) for a drawn frame of `dt` seconds;
    // returns the recorded frames stepped.
    template <class Replay> int Advance(Replay& replay, float dt) {
        _budget += static_cast<double>(dt) * _speed;
        int steps = 0;
        while (!replay.Done() && steps < kMostStepsPerFrame &&
               _budget >= static_cast<double>(replay.NextFrameTime())) {
            _budget -= static_cast<double>(replay.NextFrameTime());
            replay.StepFrame();
            ++steps;
        }
        _budget = std::min(_budget, 1.0);
        return steps;
    }

private:
    int _speed = 1;
    double _budget = 0.0;
};

} // namespace app
