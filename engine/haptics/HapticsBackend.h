#pragma once

#include "engine/haptics/HapticPreset.h"

namespace engine {

// What plays a pattern: a rumble device, or the log when there is none.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(HapticPreset preset) = 0;
    // intensity and sharpness 0..1, duration in seconds.
    virtual void PlayContinuous(float intensity, float sharpness, float duration) = 0;
    virtual void Stop() = 0;
};

} // namespace engine
