#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/powers/Power.h"

namespace engine {
class FieldLoader;
class LineRenderer;
class Object;
class ParticleEffect;
} // namespace engine

namespace game {

class PlayerController;
class Timer;

// Fires on its own cooldown: the player turns to a random heading, two beams run from its eyes to a
// ground point in front of it while they heat up (the point follows the aim meanwhile), and the
// blast at the end hurts every enemy around the point once. Improvements shorten the cooldown;
// the evolution fixes it and swaps beams and blast mark from the next firing on.
class LaserEyes : public Power {
public:
    static constexpr const char* kHeatTimer = "laserEyes_Heat";
    static constexpr const char* kExplosionKey = "laserEyeExplosion";
    static constexpr const char* kLethalExplosionKey = "lethalSightExplosion";
    static constexpr float kMinPointDistance = 0.5f;
    static constexpr float kGroundHeight = 0.1f;

    int damage = 0;
    float cooldown = 2.0f;
    float heatDuration = 1.0f;
    // Farthest point in front of the player, and the blast's radius.
    float range = 5.0f;
    // The cooldown after improvement k is entry k - 1.
    std::vector<float> cooldownByImprovement;
    float evolutionCooldown = 0.0f;
    // Where the beams leave the head, in the player's space: x is half the distance between the
    // eyes (to either side), y the height, z how far forward.
    engine::Vec3 eyeOffset{0.1f, 0.8f, 0.0f};
    // Busy from a firing until its blast.
    bool isActive = false;
    engine::Ref<engine::ParticleEffect> laserEyeExplosionFX;
    engine::Ref<engine::ParticleEffect> lethalSightExplosionFX;
    engine::Ref<engine::LineRenderer> lineTemplate;
    engine::Ref<engine::LineRenderer> lethalLineTemplate;
    // The two beams of the heating under way.
    std::vector<engine::Ref<engine::LineRenderer>> lines;
    float pointDistance = 0.0f;
    engine::Vec3 targetPoint{0.0f};
    engine::Ref<engine::ParticleEffect> currentExplosionFX;
    engine::Ref<PlayerController> player;

    void OnAddPower() override;
    void UpdatePower() override;
    void RecursiveActivation() override;
    void UpgradePower() override;
    std::vector<CardFigure> Figures() const override;
    std::vector<CardFigure> FiguresAfterUpgrade() const override;
    void DestroySequence() override;

    Timer* heatTimer() const { return _timer.get(); }

    static void Describe(engine::TypeBuilder& t);

private:
    void OnHeating(float percentage);
    void OnComplete();
    void AimPoint();
    void DrawBeams();
    void EndHeating();
    void DestroyLines();
    engine::ParticleEffect* TakeExplosion(const char* key, const engine::ParticleEffect* effectTemplate);
    engine::Vec3 GroundPoint() const { return {targetPoint.x, kGroundHeight, targetPoint.z}; }
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

    engine::Ref<Timer> _timer;
    // Which beam the heating under way drew, for the trace.
    std::string _beamName;
};

} // namespace game
