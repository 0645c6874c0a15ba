#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/powers/Power.h"

namespace engine {
class FieldLoader;
class Object;
class ParticleEffect;
} // namespace engine

namespace game {

class PlayerMovement;

// Rides the dashes: a frost trail while one runs, and at its end every enemy close to the player
// or along the path just travelled freezes. Taking it adds to the dash damage once, improvements
// lengthen the dash, the evolution widens the burst and swaps both effects.
class FrostStep : public Power {
public:
    static constexpr const char* kBurstKey = "frostStepStart";
    static constexpr const char* kTrailKey = "frostStep";
    static constexpr const char* kEvolvedBurstKey = "glacialSurgeStart";
    static constexpr const char* kEvolvedTrailKey = "glacialSurge";
    static constexpr float kRayHeight = 0.7f;
    static constexpr float kRaySpread = 0.3f;
    // The burst effect is drawn at this share of the freezing radius.
    static constexpr float kBurstScale = 0.2f;

    engine::Ref<engine::ParticleEffect> frostStepFX;
    engine::Ref<engine::ParticleEffect> frostStepStartFX;
    engine::Ref<engine::ParticleEffect> glacialSurgeStartFX;
    engine::Ref<engine::ParticleEffect> glacialSurgeFX;
    float freezeDuration = 0.0f;
    int dashDamage = 10;
    float freezeRange = 0.0f;
    float dashDistanceIncrease = 4.0f;
    float evolutionRangeIncrease = 0.0f;
    engine::Vec3 dashOrigin{0.0f};
    engine::Vec3 dashEnd{0.0f};
    engine::Ref<PlayerMovement> playerMovement;
    engine::Ref<engine::ParticleEffect> trailFX;
    engine::Ref<engine::ParticleEffect> freezeFX;

    void OnAddPower() override;
    void SingleActivation() override {}
    void BeforeDashActivation() override;
    void AfterDashActivation() override;
    void UpgradePower() override;
    std::vector<CardFigure> Figures() const override;
    std::vector<CardFigure> FiguresAfterUpgrade() const override;

    float FreezeRange() const;

    static void Describe(engine::TypeBuilder& t);

private:
    static void Validate(engine::Object& self, engine::FieldLoader& loader);
};

} // namespace game
