/*
 * Plays haptic feedback through the world's haptics service, which Start switches on. Presets pass
 * through StartVibration, where the shared switch is read, while the continuous pattern goes
 * straight to the service. Describe offers both routes to scene content.
 */
#include "game/ui/shell/VibrationBehaviour.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

// Looks the service up in the object's world on each call, so no reference is stored that could
// outlive it.
engine::Haptics& VibrationBehaviour::HapticsService() const {
    return gameObject().world().GetService<engine::Haptics>();
}

void VibrationBehaviour::Start() {
    // The switch is applied per call; the library itself is always on.
    HapticsService().SetEnabled(true);
}

void VibrationBehaviour::StartVibration(engine::HapticPreset preset) {
    // A missing vibrationStatus counts as on; only a switch that is present and false stops the
    // preset. The return comes before the log line, so a suppressed preset leaves no entry.
    if (vibrationStatus && !vibrationStatus->Value()) {
        return;
    }
    HapticsService().Play(preset);
    engine::Log::Info(std::string("Vibration ") + engine::ToString(preset));
}

// Hands its arguments on as given: the limits in Describe belong to the authored loop fields, not
// to values passed in here.
void VibrationBehaviour::CustomLoop(float intensity, float sharpness, float duration) {
    HapticsService().PlayContinuous(intensity, sharpness, duration);
}

void VibrationBehaviour::StopLoop() {
    HapticsService().Stop();
}

void VibrationBehaviour::Describe(engine::TypeBuilder& t) {
    t.Field("vibrationStatus", &VibrationBehaviour::vibrationStatus);
    // These limits are set on the authored values only; StartLoop later passes the members on as
    // they stand.
    t.Field("loopInstensity", &VibrationBehaviour::loopInstensity).InRange(0, 1);
    t.Field("loopSharpness", &VibrationBehaviour::loopSharpness).InRange(0, 1);
    t.Field("loopDuration", &VibrationBehaviour::loopDuration).AtLeast(0).Unit("s");
    t.Operation("Light", &VibrationBehaviour::Light);
    t.Operation("Soft", &VibrationBehaviour::Soft);
    t.Operation("Medium", &VibrationBehaviour::Medium);
    t.Operation("Heavy", &VibrationBehaviour::Heavy);
    t.Operation("Success", &VibrationBehaviour::Success);
    t.Operation("Failure", &VibrationBehaviour::Failure);
    t.Operation("Rigid", &VibrationBehaviour::Rigid);
    t.Operation("Selection", &VibrationBehaviour::Selection);
    t.Operation("Warning", &VibrationBehaviour::Warning);
    t.Operation("Custom", &VibrationBehaviour::Custom);
    t.Operation("StartLoop", &VibrationBehaviour::StartLoop);
    t.Operation("StopLoop", &VibrationBehaviour::StopLoop);
}

} // namespace game
