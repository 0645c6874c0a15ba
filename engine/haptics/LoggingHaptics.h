#pragma once

#include "engine/haptics/HapticsBackend.h"

namespace engine {

// No device: every pattern becomes one information line, so a run without one still shows what
// a phone would have felt.
class LoggingHaptics : public HapticsBackend {
public:
    void Play(HapticPreset preset) override;
    void PlayContinuous(float intensity, float sharpness, float duration) override;
    void Stop() override;
};

} // namespace engine
