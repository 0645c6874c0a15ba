/*
 * Forwards each static call to the clock that Current() picks at that moment, so the same call can
 * reach different worlds as stepping moves between them. Nothing is cached here except the
 * per-thread idle clock.
 */
#include "engine/core/Time.h"

#include "engine/core/Clock.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine {

Clock& Time::Current() {
    if (World* world = World::Current()) {
        return world->clock();
    }
    // One per thread, so a scale set outside any world is read back by later calls outside a world
    // on the same thread.
    thread_local Clock idle;
    return idle;
}

float Time::deltaTime() {
    return Current().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Current().unscaledDeltaTime();
}
double Time::time() {
    return Current().time();
}
double Time::unscaledTime() {
    return Current().unscaledTime();
}
float Time::timeScale() {
    return Current().timeScale();
}
void Time::setTimeScale(float scale) {
    Clock& clock = Current();
    const float previous = clock.timeScale();
    clock.setTimeScale(scale);
    // Compares what the clock kept rather than what was asked for: a request clamped back to the
    // current scale leaves no event.
    if (clock.timeScale() != previous) {
        Trace::Detail("timeScale", [&clock] {
            return nlohmann::json{{"scale", clock.timeScale()}, {"unscaledTime", clock.unscaledTime()}};
        });
    }
}
float Time::fixedDeltaTime() {
    return Current().fixedDeltaTime();
}
void Time::setFixedDeltaTime(float step) {
    Current().setFixedDeltaTime(step);
}
float Time::maximumDeltaTime() {
    return Current().maximumDeltaTime();
}
void Time::setMaximumDeltaTime(float limit) {
    Current().setMaximumDeltaTime(limit);
}
std::int64_t Time::frameCount() {
    return Current().frameCount();
}
bool Time::inFixedStep() {
    return Current().inFixedStep();
}

} // namespace engine
