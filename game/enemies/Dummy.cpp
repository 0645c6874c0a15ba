/*
 * Turns hits into popups and death into a timed cycle of hiding and restoring. OnDie runs the
 * common enemy death, hides the body and schedules ResetDummy, which makes the dummy hittable
 * again at full health.
 */
#include "game/enemies/Dummy.h"

#include <string>

#include "engine/registry/TypeBuilder.h"
#include "game/core/BetterCoroutine.h"
#include "game/core/UtilClass.h"

namespace game {

void Dummy::OnDamage(int damageValue) {
    // Climbs from 2 to 4 units in 2 s, so 1 unit per second.
    UtilClass::CreateWorldTextPopup(&transform(), std::to_string(damageValue), engine::Vec3(0.0f, 2.0f, 0.0f),
                                    10, engine::Color{1, 1, 1, 1}, engine::Vec3(0.0f, 4.0f, 0.0f), 2.0f);
}

void Dummy::OnDie() {
    // The base call also pays out the XP, so it cannot be dropped.
    EnemyBase::OnDie();
    if (engine::SceneObject* body = visual.get()) {
        body->SetActive(false);
    }
    BetterCoroutine::CreateCoroutine(this, timeToReset, 0.0f, nullptr, nullptr, [this] { ResetDummy(); });
}

void Dummy::ResetDummy() {
    if (engine::SceneObject* body = visual.get()) {
        body->SetActive(true);
    }
    isAlive = true;
    currentHealth = maxHealth;
    if (engine::Collider* c = collider.get()) {
        c->setEnabled(true);
    }
}

void Dummy::Describe(engine::TypeBuilder& t) {
    EnemyBase::Describe(t);
    t.Field("timeToReset", &Dummy::timeToReset).AtLeast(0).Unit("s");
    t.Field("visual", &Dummy::visual);
    t.Operation("ResetDummy", &Dummy::ResetDummy);
}

} // namespace game
