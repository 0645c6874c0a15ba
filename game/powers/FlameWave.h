#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/powers/Power.h"

namespace engine {
class FieldLoader;
class Object;
class ParticleEffect;
} // namespace engine

namespace game {

class Hittable;

// Fires on its own cooldown, counted from the end of the previous wave: for `flameDuration` a ring of
// flame grows around the player to half of `flameRange`, and every living enemy found within
// `flameRange` at one of the wave's checks (at once, then every 0.1 s, and at the end) is set burning,
// once per wave. Improvements take range and cooldown from their tables; the evolution switches to
// the stronger values and another effect.
class FlameWave : public Power {
public:
    static constexpr const char* kFlameKey = "flameWave";
    static constexpr const char* kInfernalKey = "infernalBlast";
    static constexpr const char* kTimerName = "flameWave";
    // The ring's radius when a wave starts, and the seconds between the wave's range checks.
    static constexpr float kRingStart = 0.2f;
    static constexpr float kCheckStep = 0.1f;
    // Flame particles emitted each frame of a wave.
    static constexpr int kParticlesPerFrame = 3;

    engine::Ref<engine::ParticleEffect> flameWaveFX;
    engine::Ref<engine::ParticleEffect> InfernalBlastFX;
    float flameRange = 0.0f;
    float cooldown = 2.0f;
    int burnDamagePerTick = 0;
    float tickDelay = 0.1f;
    float flameDuration = 0.0f;
    float burnDuration = 0.0f;
    // Entry k - 1 after improvement k; at least improvementsCount entries.
    std::vector<float> rangeByImprovement;
    std::vector<float> cooldownByImprovement;
    float evolutionCooldown = 1.3f;
    float evolutionRange = 6.0f;
    float evolutionBurnTime = 6.0f;
    int evolutionBurnDamage = 6;
    // A wave is running.
    bool isActive = false;
    engine::Ref<engine::ParticleEffect> currentFlameFX;
    // Set burning by the current wave.
    std::vector<engine::Ref<Hittable>> enemies;

    void OnAddPower() override;
    void UpdatePower() override;
    void RecursiveActivation() override;
    void UpgradePower() override;

    // The ring's radius now (that of the last wave once it has ended).
    float ringRadius() const { return _ringRadius; }

    static void Describe(engine::TypeBuilder& t);

private:
    void CheckInRange(float range);
    void EndWave();
    void GrowRing(float fraction, float endRadius);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

    float _ringRadius = kRingStart;
};

} // namespace game
