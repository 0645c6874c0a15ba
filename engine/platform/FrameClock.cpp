/*
 * Measures time between frames with SDL's performance counter; WaitForFrameRate counts from the
 * mark the last Tick left.
 */
#include "engine/platform/FrameClock.h"

#include <SDL.h>

namespace engine {

FrameClock::FrameClock() : _frameStart(SDL_GetPerformanceCounter()) {}

float FrameClock::Tick() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const float seconds =
        static_cast<float>(now - _frameStart) / static_cast<float>(SDL_GetPerformanceFrequency());
    _frameStart = now;
    return seconds;
}

void FrameClock::WaitForFrameRate(int framesPerSecond) const {
    if (framesPerSecond <= 0) {
        return;
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 due = _frameStart + frequency / static_cast<Uint64>(framesPerSecond);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now < due) {
        // Multiplying first keeps the milliseconds: 6,666 ticks at 1,000,000 per second give 6 ms,
        // where dividing first would give 0.
        SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    }
}

} // namespace engine
