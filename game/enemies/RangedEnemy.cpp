/*
 * Fires the ranged enemy's bullet when WalkingEnemy's gathered time calls for an act. Shoot turns
 * the enemy to the player, spawns a projectile at the muzzle, then gives it damage, shooter name
 * and speed.
 */
#include "game/enemies/RangedEnemy.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/Projectile.h"

namespace game {

void RangedEnemy::Shoot() {
    engine::Transform* playerTrs = PlayerTrs();
    const Projectile* bullet = projectileTemplate.get();
    engine::SceneObject* muzzle = bulletParent.get();
    if (playerTrs == nullptr || bullet == nullptr || muzzle == nullptr) {
        return;
    }
    const engine::Vec3 toPlayer = playerTrs->position() - transform().position();
    // A player at the very same point gives no direction to look along, so the enemy then keeps
    // its rotation.
    if (glm::dot(toPlayer, toPlayer) > engine::math::kSquaredLengthEpsilon) {
        transform().setRotation(engine::math::LookRotation(toPlayer, engine::math::Up));
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("shot", {{"shooter", gameObject().name()}});
    }
    // Must follow the turn: a muzzle attached under this enemy then already points the new way
    // when its rotation is read.
    Projectile* shot = gameObject().world().Instantiate(*bullet, muzzle->transform().position(),
                                                        muzzle->transform().rotation());
    if (shot != nullptr) {
        shot->SetDamage(hitDamage);
        shot->SetShooter(KindName());
        shot->InitProjectile(bulletSpeed);
    }
}

void RangedEnemy::Describe(engine::TypeBuilder& t) {
    WalkingEnemy::Describe(t);
    t.Field("projectileTemplate", &RangedEnemy::projectileTemplate);
    t.Field("bulletParent", &RangedEnemy::bulletParent);
    t.Field("bulletSpeed", &RangedEnemy::bulletSpeed).AtLeast(0).Unit("wu/s");
    t.Field("_attackElapsedTime", &RangedEnemy::_attackElapsedTime).Unit("s");
}

} // namespace game
