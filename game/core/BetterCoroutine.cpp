/*
 * Plays a timed series of callbacks as a routine on a host component. CreateCoroutine builds the
 * object under a shared_ptr and calls Start, which passes that pointer into Run; Run adds up frame
 * time until the delay has passed, calling Act on the way. The delay and step are members read
 * afresh on each pass, which is how UpdateTiming reaches a running routine.
 */
#include "game/core/BetterCoroutine.h"

#include "engine/core/Time.h"

namespace game {

BetterCoroutine::BetterCoroutine(engine::Component* host, float delay, float step, Callback start,
                                 ActionCallback action, Callback end)
    : _behaviour(host), _delay(delay), _step(step), _startCallback(std::move(start)),
      _actionCallback(std::move(action)), _endCallback(std::move(end)) {}

std::shared_ptr<BetterCoroutine> BetterCoroutine::CreateCoroutine(engine::Component* host, float delay,
                                                                  float step, Callback start,
                                                                  ActionCallback action, Callback end) {
    auto coroutine = std::make_shared<BetterCoroutine>(host, delay, step, std::move(start), std::move(action),
                                                       std::move(end));
    coroutine->Start();
    return coroutine;
}

std::shared_ptr<BetterCoroutine> BetterCoroutine::CreateCoroutine(engine::Component* host, float delay,
                                                                  Callback callback) {
    return CreateCoroutine(host, delay, 0.0f, nullptr, nullptr, std::move(callback));
}

void BetterCoroutine::Start() {
    // Gives null when no shared_ptr owns this object, where shared_from_this would throw.
    std::shared_ptr<BetterCoroutine> self = weak_from_this().lock();
    engine::Component* host = _behaviour.get();
    if (self == nullptr || host == nullptr) {
        return;
    }
    _routine = host->StartRoutine(Run(std::move(self)));
}

void BetterCoroutine::Stop() {
    if (engine::Component* host = _behaviour.get()) {
        host->StopRoutine(_routine);
    }
}

void BetterCoroutine::UpdateTiming(float delay, float step) {
    _delay = delay;
    _step = step;
}

void BetterCoroutine::Act(float time) const {
    if (_actionCallback) {
        _actionCallback(time);
    }
}

// `self` lives in the routine's frame and keeps this object alive until the routine is gone.
engine::Routine BetterCoroutine::Run([[maybe_unused]] std::shared_ptr<BetterCoroutine> self) {
    _running = true;
    _time = 0.0f;
    if (_startCallback) {
        _startCallback();
    }
    const bool everyFrame = _step <= 0.0f;
    float stepCounter = 0.0f;
    // A delay of 0 still waits one frame, since 0 <= 0 holds on the first check; a negative delay
    // skips the loop and goes straight to the end.
    while (_time <= _delay) {
        co_await engine::NextFrame{};
        const float dt = engine::Time::deltaTime();
        _time += dt;
        if (everyFrame) {
            Act(_time);
            continue;
        }
        stepCounter += dt;
        if (stepCounter >= _step) {
            // The excess is dropped, not carried over: with a step of 0.5 and frames of 0.2
            // seconds, the action runs at about 0.6 and 1.2, not 0.5 and 1.0.
            stepCounter = 0.0f;
            Act(_time);
        }
    }
    // The final value is the length itself, so progress users end exactly on it.
    Act(_delay);
    if (_endCallback) {
        _endCallback();
    }
    _running = false;
}

} // namespace game
