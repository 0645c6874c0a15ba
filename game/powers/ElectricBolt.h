#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/powers/Power.h"

namespace engine {
class FieldLoader;
class Object;
class ParticleEffect;
} // namespace engine

namespace game {

class Hittable;

// Fires on its own cooldown: a bolt leaves the player for the nearest enemy, jumps from there to
// the enemy nearest to that one, and so on for `bounces` links, hurting each enemy once; then the
// chain effect runs along the path. Improvements lengthen the chain; the evolution multiplies it
// and swaps the effect.
class ElectricBolt : public Power {
public:
    static constexpr const char* kBoltKey = "electricBolt";
    static constexpr const char* kThunderKey = "thunderShock";
    // Height of the chain's path above the ground.
    static constexpr float kPathHeight = 1.0f;
    static constexpr int kPathResolution = 10;
    // Farther than any arena: the ground distance a candidate must beat to be the first best.
    static constexpr float kNoBest = 999.0f;

    engine::Ref<engine::ParticleEffect> electricBoltFX;
    engine::Ref<engine::ParticleEffect> thunderShockFX;
    float shockChainDuration = 0.5f;
    int damage = 0;
    // Not changed by upgrades.
    float cooldown = 2.0f;
    // Searched around each point of the chain for the next enemy.
    float bounceRange = 5.0f;
    // Links of the chain: the most enemies one bolt hits.
    int bounces = 2;
    int additionalBounces = 1;
    int bounceMultiplier = 2;
    // Busy flag of the cooldown; nothing sets it: a bolt is over within its firing.
    bool isActive = false;
    std::vector<engine::Ref<Hittable>> hittedObjects;
    engine::Ref<engine::ParticleEffect> currentParticle;

    void OnAddPower() override;
    void UpdatePower() override;
    void RecursiveActivation() override;
    void UpgradePower() override;

    // The points of the last bolt's path (empty when it found nobody).
    const std::vector<engine::Vec3>& lastPath() const { return _path; }

    static void Describe(engine::TypeBuilder& t);

private:
    Hittable* GetClosestFromPosition(const engine::Vec3& position) const;
    bool WasHit(const Hittable* target) const;
    void ShowChain();
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

    std::vector<engine::Vec3> _path;
};

} // namespace game
