/*
 * Watches a health value by polling and runs the authored calls when it falls. Start sets the mark
 * to compare with, and LateUpdate moves it each frame.
 */
#include "game/utility/DamageCallbacks.h"

#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/Hittable.h"

namespace game {

void DamageCallbacks::Start() {
    if (const Hittable* watched = hittable.get()) {
        // Without this first mark, a drop before the first LateUpdate would be compared with 0 and
        // missed.
        _lastHealth = watched->currentHealth;
    }
}

void DamageCallbacks::LateUpdate() {
    const Hittable* watched = hittable.get();
    if (watched == nullptr) {
        return;
    }
    const int health = watched->currentHealth;
    const bool dropped = health < _lastHealth;
    // Moved before the early return so that healing counts: after 70, 90, 85 the last step is a
    // drop. Two hits in one frame, 100 to 70, still run the calls once.
    _lastHealth = health;
    if (!dropped) {
        return;
    }
    for (const engine::OperationBinding& call : onDamaged) {
        call.Invoke();
    }
}

void DamageCallbacks::Describe(engine::TypeBuilder& t) {
    t.Field("hittable", &DamageCallbacks::hittable);
    t.Field("onDamaged", &DamageCallbacks::onDamaged);
    t.Validate([](engine::Object& self, engine::FieldLoader& loader) {
        engine::RequireAssigned(loader, static_cast<const DamageCallbacks&>(self).hittable.wasAssigned(),
                                "hittable");
    });
}

} // namespace game
