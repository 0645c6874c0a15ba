/*
 * Plays haptic patterns through SDL's simple rumble, which takes a strength from 0 to 1 and a
 * length in milliseconds. Create is the only way to get an instance and returns one only when its
 * device is open and ready to rumble, so the play and stop methods use _device without checking
 * it. The destructor closes the device.
 */
#include "engine/haptics/SdlHaptics.h"

#include <algorithm>

#include <SDL.h>

namespace engine {

namespace {

struct Rumble {
    float strength;
    unsigned milliseconds;
};

// A rumble motor has strength and length only; the presets keep their order of weight.
Rumble RumbleOf(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Selection:
        return {0.25f, 15};
    case HapticPreset::Success:
        return {0.6f, 120};
    case HapticPreset::Warning:
        return {0.7f, 160};
    case HapticPreset::Failure:
        return {0.9f, 260};
    case HapticPreset::LightImpact:
        return {0.35f, 25};
    case HapticPreset::MediumImpact:
        return {0.6f, 40};
    case HapticPreset::HeavyImpact:
        return {1.0f, 60};
    case HapticPreset::RigidImpact:
        return {0.8f, 20};
    case HapticPreset::SoftImpact:
        return {0.45f, 70};
    case HapticPreset::None:
        break;
    }
    // Zero length marks "nothing to play"; Play tests for it.
    return {0.0f, 0};
}

} // namespace

std::unique_ptr<SdlHaptics> SdlHaptics::Create(std::string& error) {
    if ((SDL_WasInit(SDL_INIT_HAPTIC) & SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (SDL_NumHaptics() < 1) {
        error = "no haptic device";
        return nullptr;
    }
    // The constructor is private, so make_unique can't be used here.
    std::unique_ptr<SdlHaptics> haptics(new SdlHaptics());
    haptics->_device = SDL_HapticOpen(0);
    // The error text is copied before the return destroys haptics, whose destructor closes a
    // device that opened but can't rumble.
    if (haptics->_device == nullptr || SDL_HapticRumbleInit(haptics->_device) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    return haptics;
}

SdlHaptics::~SdlHaptics() {
    if (_device != nullptr) {
        SDL_HapticClose(_device);
    }
}

void SdlHaptics::Play(HapticPreset preset) {
    const Rumble rumble = RumbleOf(preset);
    // None sends nothing to the device, so it doesn't cut short a rumble already running.
    if (rumble.milliseconds > 0) {
        SDL_HapticRumblePlay(_device, rumble.strength, rumble.milliseconds);
    }
}

// Sharpness scales intensity by 0.6 to 1.0: intensity 0.5 with sharpness 0.5 gives 0.5 × 0.8 =
// 0.4. A negative duration counts as 0, and 0.25 s becomes 250 ms.
void SdlHaptics::PlayContinuous(float intensity, float sharpness, float duration) {
    // A sharper pattern feels stronger on a single motor.
    const float strength = std::clamp(intensity * (0.6f + 0.4f * sharpness), 0.0f, 1.0f);
    SDL_HapticRumblePlay(_device, strength, static_cast<Uint32>(std::max(0.0f, duration) * 1000.0f));
}

void SdlHaptics::Stop() {
    SDL_HapticRumbleStop(_device);
}

} // namespace engine
