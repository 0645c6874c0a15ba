#include "game/player/PickupTrigger.h"

#include <cmath>

#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/Timer.h"

namespace game {

namespace {
constexpr const char* kMagnetTimer = "magnet";
} // namespace

void PickupTrigger::Awake() {
    currentHealth = maxHealth;
}

void PickupTrigger::Start() {
    Hittable::Start();
    originalRange = pickupRange;
}

void PickupTrigger::SetPickupRange(float range, float duration) {
    ApplyRange(range);
    // NaN fails this test as well as a negative duration: both mean "for good".
    if (!(duration >= 0.0f)) {
        return;
    }
    Timer* timer = Timer::CreateEffectTimer(this, duration, kMagnetTimer);
    if (timer == nullptr) {
        return;
    }
    // When a magnet was already running, `timer` has ended already and this never runs: the
    // running timer's own completion restores the range, once.
    const engine::Ref<PickupTrigger> self(this);
    timer->OnComplete.Add(this, [self] {
        PickupTrigger* owner = self.get();
        if (owner == nullptr) {
            return;
        }
        owner->ApplyRange(owner->originalRange);
    });
}

void PickupTrigger::ApplyRange(float range) {
    pickupRange = range;
    if (engine::SphereCollider* sphere = pickupCollider.get()) {
        sphere->setRadius(range);
    }
    engine::Trace::Detail("pickupRadius", [&] {
        return nlohmann::json{{"object", gameObject().name()}, {"radius", range}};
    });
}

void PickupTrigger::OnDie() {
    Hittable::OnDie();
    if (engine::SphereCollider* sphere = pickupCollider.get()) {
        sphere->setEnabled(false);
    }
}

void PickupTrigger::Describe(engine::TypeBuilder& t) {
    Hittable::Describe(t);
    t.Field("pickupCollider", &PickupTrigger::pickupCollider);
    t.Field("pickupRange", &PickupTrigger::pickupRange).AtLeast(0).Unit("wu");
    t.Validate([](engine::Object& self, engine::FieldLoader& loader) {
        // A solid sphere would be the body: a magnet would grow it and death switch it off.
        const engine::SphereCollider* sphere = static_cast<PickupTrigger&>(self).pickupCollider.get();
        if (sphere != nullptr && !sphere->isTrigger) {
            engine::FieldPath path(loader, "pickupCollider");
            loader.Fail("must be a trigger volume (isTrigger: true); this sphere is solid");
        }
    });
}

} // namespace game
