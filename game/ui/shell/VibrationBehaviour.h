/*
 * Offers parameterless calls for scene wiring, each naming one haptic preset, and a pair that
 * starts and stops a continuous pattern. The preset calls, Custom included, funnel into
 * StartVibration, and StartLoop feeds the three authored loop fields to CustomLoop.
 */
#pragma once

#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/haptics/HapticPreset.h"

namespace engine {
class Haptics;
class TypeBuilder;
} // namespace engine

namespace game {

// Haptic feedback: the presets while the vibration switch is on, and a continuous pattern.
class VibrationBehaviour : public engine::Component {
public:
    // May stay unset, in which case presets play.
    engine::Ref<engine::SharedVariable<bool>> vibrationStatus;
    float loopInstensity = 0.2f;
    float loopSharpness = 0.75f;
    float loopDuration = 1.0f;

    void Start() override;

    void Light() { StartVibration(engine::HapticPreset::LightImpact); }
    void Soft() { StartVibration(engine::HapticPreset::SoftImpact); }
    void Medium() { StartVibration(engine::HapticPreset::MediumImpact); }
    void Heavy() { StartVibration(engine::HapticPreset::HeavyImpact); }
    void Success() { StartVibration(engine::HapticPreset::Success); }
    void Failure() { StartVibration(engine::HapticPreset::Failure); }
    void Rigid() { StartVibration(engine::HapticPreset::RigidImpact); }
    void Selection() { StartVibration(engine::HapticPreset::Selection); }
    void Warning() { StartVibration(engine::HapticPreset::Warning); }
    void Custom(engine::HapticPreset preset) { StartVibration(preset); }
    // Reads the fields at the moment of the call, so changing them later does not alter a pattern
    // already started.
    void StartLoop() { CustomLoop(loopInstensity, loopSharpness, loopDuration); }
    void CustomLoop(float intensity, float sharpness, float duration);
    void StopLoop();

    static void Describe(engine::TypeBuilder& t);

protected:
    // A new preset call should come through here, since this is where the switch is checked.
    void StartVibration(engine::HapticPreset preset);

private:
    engine::Haptics& HapticsService() const;
};

} // namespace game
