#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

// A timed routine on a host component: a start callback at once, an action callback every frame
// (or every `step` seconds) with the scaled time elapsed, and an end callback once `delay` has
// passed. It stops silently, without the end callback, when the host stops running routines.
//
// Own it through a shared_ptr (CreateCoroutine or std::make_shared): the running routine holds
// one too, so callers may drop theirs. An object not owned that way cannot be started.
class BetterCoroutine : public std::enable_shared_from_this<BetterCoroutine> {
public:
    using Callback = std::function<void()>;
    using ActionCallback = std::function<void(float)>;

    BetterCoroutine(engine::Component* host, float delay, float step, Callback start, ActionCallback action,
                    Callback end);

    static std::shared_ptr<BetterCoroutine> CreateCoroutine(engine::Component* host, float delay, float step,
                                                            Callback start, ActionCallback action,
                                                            Callback end);
    // A plain delay: `callback` runs once `delay` has passed.
    static std::shared_ptr<BetterCoroutine> CreateCoroutine(engine::Component* host, float delay,
                                                            Callback callback);

    // Starts a new routine; its first part runs inside this call. A second Start runs a second
    // routine beside the first, and Stop then reaches the second only.
    void Start();
    // No callback runs and IsRunning keeps its value.
    void Stop();
    // A running routine takes the new values from its next check on but keeps its mode.
    void UpdateTiming(float delay, float step);

    void SetStartCallback(Callback callback) { _startCallback = std::move(callback); }
    void SetActionCallback(ActionCallback callback) { _actionCallback = std::move(callback); }
    void SetEndCallback(Callback callback) { _endCallback = std::move(callback); }

    float Duration() const { return _delay; }
    bool IsRunning() const { return _running; }

private:
    engine::Routine Run(std::shared_ptr<BetterCoroutine> self);
    void Act(float time) const;

    engine::RoutineHandle _routine;
    bool _running = false;
    engine::Ref<engine::Component> _behaviour;
    float _delay = 0.0f;
    float _time = 0.0f;
    float _step = 0.0f;
    Callback _startCallback;
    ActionCallback _actionCallback;
    Callback _endCallback;
};

} // namespace game
