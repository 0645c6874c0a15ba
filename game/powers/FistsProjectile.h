#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/Projectile.h"

namespace engine {
class ParticleEffect;
}

namespace game {

// A fist of the floating fists: carried round the player by a spinning ring, it hurts the enemies
// it touches and knocks them away from the player. It stays in the ring after a hit. An evolution
// fist punishes an enemy struck again right after a fist sent it flying.
class FistsProjectile : public Projectile {
public:
    static constexpr const char* kKnockBackTimer = "Fist_KnockBack";
    // How long after a fist's knock-back began a second evolution fist still punishes.
    static constexpr float kPunishWindow = 0.1f;
    static constexpr float kPunishKnockBack = 2.5f;

    FistsProjectile();

    float knockBackForce = 10.0f;
    float knockBackDuration = 0.4f;
    bool isEvolutionFist = false;
    engine::Ref<engine::ParticleEffect> hitFX;
    // Run-time: the power that made this fist, named in the trace.
    std::string powerName;

    void SetKnockBackForce(float knockBack) { knockBackForce = knockBack; }
    int DamageOnHit() const { return damageOnHit; }
    engine::SceneObject* Owner() const { return owner.get(); }

    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder& t);

private:
    void PlayHit();
};

} // namespace game
