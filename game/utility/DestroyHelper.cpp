#include "game/utility/DestroyHelper.h"

#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

// The first use with no target takes this object, and keeps it from then on.
engine::SceneObject& DestroyHelper::Target() {
    if (!target.wasAssigned()) {
        target = &gameObject();
    }
    engine::SceneObject* object = target.get();
    return object != nullptr ? *object : gameObject();
}

void DestroyHelper::DestroyDelayed(float delay) {
    if (target.wasAssigned() && target.get() == nullptr) {
        return; // already gone
    }
    gameObject().world().Destroy(&Target(), delay);
}

void DestroyHelper::Describe(engine::TypeBuilder& t) {
    t.Field("target", &DestroyHelper::target);
    t.Operation("Destroy", &DestroyHelper::Destroy);
    t.Operation("DestroyDelayed", &DestroyHelper::DestroyDelayed);
}

} // namespace game
