#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Trace.h"

namespace engine {

namespace {
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.3333333f;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

TimeState& state() {
    static TimeState s;
    return s;
}
} // namespace

float Time::deltaTime() {
    return state().inFixedStep ? state().fixedDeltaTime : state().deltaTime;
}
float Time::unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
double Time::time() {
    return state().time;
}
double Time::unscaledTime() {
    return state().unscaledTime;
}
float Time::timeScale() {
    return state().timeScale;
}
void Time::setTimeScale(float scale) {
    const float previous = state().timeScale;
    state().timeScale = std::max(0.0f, scale);
    if (state().timeScale != previous) {
        Trace::Detail("timeScale", [] {
            return nlohmann::json{{"scale", state().timeScale}, {"unscaledTime", state().unscaledTime}};
        });
    }
}
float Time::fixedDeltaTime() {
    return state().fixedDeltaTime;
}
void Time::setFixedDeltaTime(float step) {
    state().fixedDeltaTime = std::max(0.0001f, step);
}
float Time::maximumDeltaTime() {
    return state().maximumDeltaTime;
}
void Time::setMaximumDeltaTime(float limit) {
    state().maximumDeltaTime = std::max(0.0001f, limit);
}
std::int64_t Time::frameCount() {
    return state().frameCount;
}
bool Time::inFixedStep() {
    return state().inFixedStep;
}

void Time::Reset() {
    state() = TimeState{};
}

void Time::BeginFrame(float unscaledSeconds) {
    TimeState& s = state();
    s.unscaledDeltaTime = std::clamp(unscaledSeconds, 0.0f, s.maximumDeltaTime);
    s.deltaTime = s.unscaledDeltaTime * s.timeScale;
    s.time += s.deltaTime;
    s.unscaledTime += s.unscaledDeltaTime;
    ++s.frameCount;
}

void Time::SetInFixedStep(bool inside) {
    state().inFixedStep = inside;
}

} // namespace engine
