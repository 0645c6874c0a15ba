#pragma once

#include <cstdint>

namespace engine {

// One world's frame time and time scale. The world advances it once per frame; game code reads the
// current world's clock through Time.
class Clock {
public:
    // Scaled time of this frame (the fixed step while inside a fixed step).
    float deltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    // Scaled and real time since the world started.
    double time() const { return _time; }
    double unscaledTime() const { return _unscaledTime; }
    float timeScale() const { return _timeScale; }
    // Negative scales are clamped to 0.
    void setTimeScale(float scale);
    float fixedDeltaTime() const { return _fixedDeltaTime; }
    void setFixedDeltaTime(float step);
    // Upper bound of one frame's unscaled time, so a hitch does not teleport the simulation, and of
    // the scaled time the fixed steps of one frame may simulate, so no time scale makes a frame spiral.
    float maximumDeltaTime() const { return _maximumDeltaTime; }
    void setMaximumDeltaTime(float limit);
    std::int64_t frameCount() const { return _frameCount; }
    bool inFixedStep() const { return _inFixedStep; }

    void BeginFrame(float unscaledSeconds);
    void SetInFixedStep(bool inside) { _inFixedStep = inside; }

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    float _timeScale = 1.0f;
    float _fixedDeltaTime = 0.02f;
    float _maximumDeltaTime = 0.3333333f;
    std::int64_t _frameCount = 0;
    bool _inFixedStep = false;
};

} // namespace engine
