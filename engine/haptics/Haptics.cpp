/*
 * Passes haptic requests to the current back end, tracing each one first. While the switch is off,
 * the two play calls return before either step, leaving no trace.
 */
#include "engine/haptics/Haptics.h"

#include "engine/core/Trace.h"

namespace engine {

void Haptics::Play(HapticPreset preset) {
    if (!_enabled) {
        return;
    }
    if (Trace::Enabled()) {
        Trace::Emit("haptic", {{"preset", ToString(preset)}});
    }
    backend().Play(preset);
}

void Haptics::PlayContinuous(float intensity, float sharpness, float duration) {
    if (!_enabled) {
        return;
    }
    if (Trace::Enabled()) {
        Trace::Emit("haptic", {{"preset", "continuous"},
                               {"intensity", intensity},
                               {"sharpness", sharpness},
                               {"duration", duration}});
    }
    backend().PlayContinuous(intensity, sharpness, duration);
}

// Doesn't check the switch, so a pattern started before haptics were disabled can still be ended.
void Haptics::Stop() {
    if (Trace::Enabled()) {
        Trace::Emit("haptic", {{"preset", "stop"}});
    }
    backend().Stop();
}

} // namespace engine
