#pragma once

#include <memory>
#include <string>

#include "engine/haptics/HapticsBackend.h"

struct _SDL_Haptic;

namespace engine {

// Presets and continuous patterns as rumbles of the first haptic device SDL finds. Create returns
// null (with the reason) when there is none.
class SdlHaptics : public HapticsBackend {
public:
    static std::unique_ptr<SdlHaptics> Create(std::string& error);
    ~SdlHaptics() override;

    void Play(HapticPreset preset) override;
    void PlayContinuous(float intensity, float sharpness, float duration) override;
    void Stop() override;

private:
    SdlHaptics() = default;
    _SDL_Haptic* _device = nullptr;
};

} // namespace engine
