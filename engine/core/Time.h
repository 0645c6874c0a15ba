#pragma once

#include <cstdint>

namespace engine {

class Clock;

// Game code's door to the current world's clock (World::Current()). Outside any world it reads and
// sets an idle clock of its own, which never advances.
class Time {
public:
    // Scaled time of this frame (the fixed step while inside a fixed step).
    static float deltaTime();
    static float unscaledDeltaTime();
    // Scaled and real time since the world started.
    static double time();
    static double unscaledTime();
    static float timeScale();
    // Negative scales are clamped to 0.
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float step);
    // Upper bound of one frame's unscaled time, and of the scaled time one frame's fixed steps cover.
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float limit);
    static std::int64_t frameCount();
    static bool inFixedStep();

private:
    static Clock& Current();
};

} // namespace engine
