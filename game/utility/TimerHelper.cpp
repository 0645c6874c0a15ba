/*
 * Runs a cancellable delay as a coroutine: StartTimer launches Wait and keeps its handle, Wait
 * suspends on one of two clocks and then invokes the bound operations in list order, and
 * CancelTimer, also run on destruction, stops the routine through that handle.
 */
#include "game/utility/TimerHelper.h"

#include "engine/registry/TypeBuilder.h"

namespace game {

void TimerHelper::StartTimer() {
    _running = StartRoutine(Wait());
}

void TimerHelper::CancelTimer() {
    if (_running) {
        StopRoutine(_running);
    }
}

engine::Routine TimerHelper::Wait() {
    if (isRealtime) {
        co_await engine::RealSeconds{duration};
    } else {
        co_await engine::Seconds{duration};
    }
    for (const engine::OperationBinding& call : callback) {
        call.Invoke();
    }
}

void TimerHelper::Describe(engine::TypeBuilder& t) {
    t.Field("duration", &TimerHelper::duration).Unit("s");
    t.Field("isRealtime", &TimerHelper::isRealtime);
    t.Field("callback", &TimerHelper::callback);
    t.Operation("StartTimer", &TimerHelper::StartTimer);
    t.Operation("CancelTimer", &TimerHelper::CancelTimer);
}

} // namespace game
