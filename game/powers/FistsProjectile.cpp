/*
 * Handles a fist touching an enemy, from the checks on the target to damage, knock-back, hit
 * effect and fired event. The named knock-back timer on the enemy links one touch to the next:
 * while it exists, ordinary fists do nothing and evolution fists follow the punish rules. The fist
 * is not destroyed here, so it can strike again.
 */
#include "game/powers/FistsProjectile.h"

#include "engine/core/Trace.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/DamageSource.h"
#include "game/core/Timer.h"
#include "game/enemies/EnemyBase.h"
#include "game/powers/Power.h"

namespace game {

FistsProjectile::FistsProjectile() {
    velocity = 5.0f;
    damageOnHit = 1;
    automaticDestroy = true;
}

void FistsProjectile::PlayHit() {
    if (engine::ParticleEffect* fx = hitFX.get()) {
        fx->Play();
    }
}

void FistsProjectile::OnTriggerEnter(engine::Collider& other) {
    Hittable* target = other.GetComponent<Hittable>();
    const bool otherSide =
        isEnemyBullet ? other.gameObject().CompareTag("Player") : other.gameObject().CompareTag("Enemy");
    if (!otherSide || target == nullptr || !target->isAlive) {
        return;
    }
    auto* enemy = other.GetComponent<EnemyBase>();
    if (enemy == nullptr) {
        return;
    }
    // The push points from the owner to the enemy, not from the fist. Without an owner the
    // direction stays zero, but the damage still applies.
    engine::Vec3 direction{0.0f};
    if (const engine::SceneObject* from = owner.get()) {
        const engine::Vec3 away = enemy->transform().position() - from->transform().position();
        direction = engine::math::NormalizedOrZero(away);
    }
    const Timer* knockBack = enemy->GetTimer(kKnockBackTimer);
    int damage = damageOnHit;
    float distance = knockBackForce;
    bool punished = false;
    if (knockBack != nullptr) {
        // An ordinary fist leaves an enemy in flight alone; an evolution fist punishes it at once.
        if (!isEvolutionFist) {
            return;
        }
        // With the window at 0.1 s, a touch 0.05 s into the flight punishes, while one at 0.2 s
        // just plays the hit effect. With the default values a punishing hit deals 2 damage
        // instead of 1 and knocks back by 25 instead of 10.
        if (knockBack->elapsedTime > kPunishWindow) {
            PlayHit();
            return;
        }
        damage = damageOnHit * 2;
        distance = knockBackForce * kPunishKnockBack;
        punished = true;
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("powerFire", {{"power", powerName},
                                          {"hit", nlohmann::json::array({enemy->gameObject().name()})},
                                          {"damage", damage},
                                          {"punish", punished},
                                          {"evolved", isEvolutionFist}});
    }
    {
        const DamageSource source(powerName);
        enemy->Damage(damage);
    }
    // Uses the same timer name as the lookup above, which is how a later touch recognises an enemy
    // already in flight.
    enemy->KnockBack(direction, distance, knockBackDuration, kKnockBackTimer);
    PlayHit();
    Power::OnPowerFired.Raise(powerName);
}

void FistsProjectile::Describe(engine::TypeBuilder& t) {
    Projectile::Describe(t);
    t.Field("knockBackForce", &FistsProjectile::knockBackForce).AtLeast(0).Unit("wu");
    t.Field("knockBackDuration", &FistsProjectile::knockBackDuration).AtLeast(0).Unit("s");
    t.Field("isEvolutionFist", &FistsProjectile::isEvolutionFist);
    t.Field("hitFX", &FistsProjectile::hitFX);
    t.Operation("SetKnockBackForce", &FistsProjectile::SetKnockBackForce);
}

} // namespace game
