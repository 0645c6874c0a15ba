#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Rigidbody;
class SceneObject;
class TypeBuilder;
} // namespace engine

namespace game {

// Flies and hurts on contact: enemy bullets hurt the player, the player's projectiles hurt enemies.
// A bullet is launched once along its forward axis and keeps its height; an orbiting projectile is
// locked in place and carried by its parent.
class Projectile : public engine::Component {
public:
    // Enemy bullets and the player's projectiles live on layers of their own, so the layer matrix
    // decides what each side can meet.
    static constexpr int kPlayerProjectileLayer = 6;
    static constexpr int kEnemyBulletLayer = 7;
    static constexpr float kLifetime = 4.0f;

    bool automaticDestroy = true;

    void InitProjectile(float bulletSpeed);
    void SetOwner(engine::SceneObject* projectileOwner) { owner = projectileOwner; }
    void SetDamage(int hitDamage) { damageOnHit = hitDamage; }
    // Who fired it, as the end panels name a dealer ("Ranged Enemy").
    void SetShooter(std::string kind) { _shooter = std::move(kind); }

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

protected:
    engine::Ref<engine::Rigidbody> rb;
    bool isEnemyBullet = false;
    float velocity = 5.0f;
    int damageOnHit = 1;
    bool orbit = false;
    engine::Ref<engine::SceneObject> owner;

private:
    bool _hit = false;
    std::string _shooter;
};

} // namespace game
