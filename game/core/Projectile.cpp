/*
 * Launches a projectile, lets it damage the first living target of the other side that it meets,
 * and removes it. InitProjectile sets up the body and, when automaticDestroy is on, schedules the
 * end of its life. OnTriggerEnter filters contacts, deals the damage and requests removal. The
 * _hit flag links the two endings, so that OnDestroy reports an expiry only for a projectile that
 * struck nothing.
 */
#include "game/core/Projectile.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/TypeBuilder.h"
#include "game/core/DamageSource.h"
#include "game/core/Hittable.h"
#include "game/core/Removal.h"

namespace game {

namespace {
using engine::RigidbodyConstraints;

constexpr auto kOrbitConstraints = static_cast<RigidbodyConstraints>(30);  // position, rotation about X
constexpr auto kBulletConstraints = static_cast<RigidbodyConstraints>(84); // height, rotation about X and Z
} // namespace

void Projectile::Awake() {
    // The side is read only here, so isEnemyBullet must be set before Awake; changing it later
    // does not move the object to the other layer.
    gameObject().setLayer(isEnemyBullet ? kEnemyBulletLayer : kPlayerProjectileLayer);
}

void Projectile::InitProjectile(float bulletSpeed) {
    engine::Rigidbody* body = rb.get();
    if (body != nullptr) {
        body->setIsKinematic(false);
        // An orbiting projectile ignores bulletSpeed and is given no velocity here.
        if (orbit) {
            body->setConstraints(kOrbitConstraints);
        } else {
            velocity = bulletSpeed;
            // The direction is taken once, at launch, so the transform must already be aimed when
            // InitProjectile is called.
            body->setVelocity(transform().forward() * velocity);
            body->setConstraints(kBulletConstraints);
        }
        body->setUseGravity(false);
    }
    engine::Trace::Detail("bulletLaunch", [&] {
        const engine::Vec3 at = transform().position();
        const engine::Vec3 moving = body != nullptr ? body->velocity() : engine::Vec3(0.0f);
        return nlohmann::json{{"bullet", gameObject().name()},
                              {"position", {at.x, at.y, at.z}},
                              {"velocity", {moving.x, moving.y, moving.z}}};
    });
    // This bounds the range: a bullet flying steadily at 5 units per second covers about 20 in its
    // 4 seconds.
    if (automaticDestroy) {
        // Expiry is told when it happens (OnDestroy), not now.
        gameObject().world().Destroy(&gameObject(), kLifetime);
    }
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger) {
        return;
    }
    Hittable* target = other.GetComponent<Hittable>();
    const bool otherSide =
        isEnemyBullet ? other.gameObject().CompareTag("Player") : other.gameObject().CompareTag("Enemy");
    // Contact with its own side, with something that has no Hittable or with a dead target does
    // not use up the projectile.
    if (!otherSide || target == nullptr || !target->isAlive) {
        return;
    }
    engine::Trace::Detail("bulletHit", [&] {
        return nlohmann::json{{"bullet", gameObject().name()}, {"target", other.gameObject().name()}};
    });
    // Set before removal is requested, so that OnDestroy does not also report this projectile as
    // expired.
    _hit = true;
    {
        // The source must be in scope while Damage runs, since that is when the hit is traced and
        // counted; the braces end it before the removal.
        const DamageSource source(isEnemyBullet ? "bullet" : "projectile", _shooter);
        // The way the bullet flew, so that the one it hits can tell where it came from.
        target->Damage(damageOnHit, transform().forward());
    }
    // Removed even when the damage rule refused the hit (outside Playing).
    Remove(gameObject(), "hit");
}

void Projectile::OnDestroy() {
    // With automaticDestroy off there is no lifetime to run out, so such a removal is not reported
    // as an expiry.
    if (!_hit && automaticDestroy) {
        engine::Trace::Detail("bulletExpire", [&] {
            return nlohmann::json{{"bullet", gameObject().name()}};
        });
    }
}

void Projectile::Describe(engine::TypeBuilder& t) {
    t.Field("rb", &Projectile::rb);
    t.Field("isEnemyBullet", &Projectile::isEnemyBullet);
    t.Field("velocity", &Projectile::velocity).Unit("wu/s");
    t.Field("damageOnHit", &Projectile::damageOnHit).Unit("health");
    t.Field("orbit", &Projectile::orbit);
    t.Field("automaticDestroy", &Projectile::automaticDestroy);
    t.Operation("SetDamage", &Projectile::SetDamage);
}

} // namespace game
