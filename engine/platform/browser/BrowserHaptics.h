#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/haptics/HapticsBackend.h"

namespace engine {

// Haptic patterns as the page's vibration (navigator.vibrate): a phone's motor has an on/off pattern
// and no strength, so each preset is a pattern of pulses whose length stands for its weight. Create
// returns null where the browser cannot vibrate.
class BrowserHaptics : public HapticsBackend {
public:
    static std::unique_ptr<BrowserHaptics> Create(std::string& error);

    void Play(HapticPreset preset) override;
    void PlayContinuous(float intensity, float sharpness, float duration) override;
    void Stop() override;

    // Milliseconds on, off, on ... for a preset; empty for None.
    static std::vector<int> PatternOf(HapticPreset preset);

private:
    BrowserHaptics() = default;
};

} // namespace engine
