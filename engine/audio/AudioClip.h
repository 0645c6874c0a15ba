#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/Waveform.h"
#include "engine/core/Asset.h"

namespace engine {

class TypeBuilder;

// A short sound made by the game's own synthesiser from a recipe: a voice swept from one pitch to
// another (in steps through `notes`, an arpeggio, when given), an overtone, a share of noise
// (white, or dulled to follow the pitch), and an envelope that rises over `attack` and dies away to the end.
// Rendered once, on first use.
class AudioClip : public Asset {
public:
    static constexpr int kSampleRate = 44100;

    Waveform wave = Waveform::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float duration = 0.15f;
    float attack = 0.005f;
    float decay = 6.0f; // how fast the sound dies away
    float volume = 0.8f;
    float noise = 0.0f; // share of noise mixed in
    // Dulls the noise through a low-pass that follows the voice's pitch, at this multiple of it: a
    // roar or a hiss that sweeps with the sound rather than a flat rush. 0 leaves it white.
    float noiseCutoff = 0.0f;
    float overtone = 0.0f; // frequency ratio of a second voice; 0 for none
    float overtoneGain = 0.3f;
    // Semitone steps, each held for an equal share of the clip (a chime, a fanfare); empty for one note.
    std::vector<float> notes;

    // Signed 16-bit mono samples at kSampleRate.
    const std::vector<std::int16_t>& Samples() const;
    float Length() const { return duration; }

    static void Describe(TypeBuilder& t);

private:
    // One sample of noise, dulled when `noiseCutoff` asks for it; `dulled` carries the filter.
    float Rush(float white, double hz, float& dulled) const;

    mutable std::vector<std::int16_t> _samples;
};

} // namespace engine
