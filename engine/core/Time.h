#pragma once

#include <cstdint>

namespace engine {

// Frame time and the global time scale. The world advances it once per frame; game code reads it.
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
    // Upper bound of one frame's unscaled time, so a hitch does not teleport the simulation.
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float limit);
    static std::int64_t frameCount();
    static bool inFixedStep();

    // Engine side.
    static void Reset();
    static void BeginFrame(float unscaledSeconds);
    static void SetInFixedStep(bool inside);
};

} // namespace engine
