#include "engine/core/Clock.h"

#include <algorithm>

namespace engine {

namespace {
// The shortest step or limit a setting may ask for; anything smaller would stall the frame.
constexpr float kShortestStep = 0.0001f;
} // namespace

void Clock::setTimeScale(float scale) {
    _timeScale = std::max(0.0f, scale);
}

void Clock::setFixedDeltaTime(float step) {
    _fixedDeltaTime = std::max(kShortestStep, step);
}

void Clock::setMaximumDeltaTime(float limit) {
    _maximumDeltaTime = std::max(kShortestStep, limit);
}

void Clock::BeginFrame(float unscaledSeconds) {
    _unscaledDeltaTime = std::clamp(unscaledSeconds, 0.0f, _maximumDeltaTime);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _time += _deltaTime;
    _unscaledTime += _unscaledDeltaTime;
    ++_frameCount;
}

} // namespace engine
