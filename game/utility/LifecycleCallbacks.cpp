#include "game/utility/LifecycleCallbacks.h"

#include "engine/registry/TypeBuilder.h"

namespace game {

// Runs the calls in list order; an empty list does nothing. The loop walks the component's own
// vector, so a call must not add to or remove from the list being run.
void LifecycleCallbacks::InvokeAll(const std::vector<engine::OperationBinding>& calls) {
    for (const engine::OperationBinding& call : calls) {
        call.Invoke();
    }
}

void LifecycleCallbacks::Describe(engine::TypeBuilder& t) {
    t.Field("onAwake", &LifecycleCallbacks::onAwake);
    t.Field("onStart", &LifecycleCallbacks::onStart);
    t.Field("onEnable", &LifecycleCallbacks::onEnable);
    t.Field("onDisable", &LifecycleCallbacks::onDisable);
    t.Field("onDestroy", &LifecycleCallbacks::onDestroy);
}

} // namespace game
