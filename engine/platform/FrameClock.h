#pragma once

#include <cstdint>

namespace engine {

// The real time between a window's frames, and the wait that holds a target frame rate.
class FrameClock {
public:
    FrameClock();

    // Marks the start of a frame; returns the seconds since the previous mark.
    float Tick();
    // Waits out the rest of this frame's share of `framesPerSecond`; does nothing at 0 or below.
    void WaitForFrameRate(int framesPerSecond) const;

private:
    std::uint64_t _frameStart = 0;
};

} // namespace engine
