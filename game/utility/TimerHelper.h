#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/registry/OperationBinding.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// An authored delay: StartTimer waits `duration` seconds, then runs `callback`.
class TimerHelper : public engine::Component {
public:
    float duration = 0.0f;
    // Real time ignores the global time scale (and pauses).
    bool isRealtime = false;
    std::vector<engine::OperationBinding> callback;

    // Every call starts a new wait; the latest one is the one CancelTimer stops.
    void StartTimer();
    void CancelTimer();
    void OnDestroy() override { CancelTimer(); }

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Routine Wait();

    engine::RoutineHandle _running;
};

} // namespace game
