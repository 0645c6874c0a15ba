#pragma once

#include "engine/core/World.h"
#include "engine/haptics/LoggingHaptics.h"

namespace engine {

// The world's haptics: a global switch and the back end (the log until the window finds a device).
// Every pattern played is traced.
class Haptics : public WorldService {
public:
    explicit Haptics(World&) {}

    // Not owned; null goes back to the log.
    void SetBackend(HapticsBackend* backend) { _backend = backend; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool enabled() const { return _enabled; }

    void Play(HapticPreset preset);
    void PlayContinuous(float intensity, float sharpness, float duration);
    void Stop();

private:
    HapticsBackend& backend() { return _backend != nullptr ? *_backend : _log; }

    HapticsBackend* _backend = nullptr;
    LoggingHaptics _log;
    bool _enabled = false;
};

} // namespace engine
