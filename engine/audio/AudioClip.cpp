#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/registry/TypeBuilder.h"

namespace engine {

namespace {

// Where the synthesiser's brightness ends: hiss, overtones and the edges of the voice stop climbing
// here, so nothing sounds thin or harsh on a phone's speaker.
constexpr double kWhiteNoiseHz = 4500.0;
constexpr double kOvertoneTopHz = 8000.0;
constexpr double kOvertoneFadeHz = 2500.0;
constexpr double kToneHz = 7000.0;
constexpr float kShortestAttack = 0.003f;

// The voice at phase `p` (in cycles); noise comes from `noiseState`.
float Voice(Waveform wave, double p, std::uint32_t& noiseState) {
    const double frac = p - std::floor(p);
    switch (wave) {
    case Waveform::Sine:
        return static_cast<float>(std::sin(2.0 * std::numbers::pi * frac));
    case Waveform::Triangle:
        // Rises from -1 at 0 to 1 at 0.5 and falls back, so the halves meet without a jump.
        return static_cast<float>(frac < 0.5 ? 4.0 * frac - 1.0 : 3.0 - 4.0 * frac);
    case Waveform::Square:
        return frac < 0.5 ? 0.6f : -0.6f; // squares are loud; keep them level with the rest
    case Waveform::Saw:
        return static_cast<float>(2.0 * frac - 1.0) * 0.7f;
    case Waveform::Noise:
        break;
    }
    // The unsigned multiplication is meant to wrap. The low bits of such a generator are its least
    // random, so the top 24 are used and scaled to between -1 and just under 1.
    noiseState = noiseState * 1664525u + 1013904223u;
    return static_cast<float>(noiseState >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

} // namespace

float AudioClip::Rush(float white, double hz, float& dulled) const {
    // One-pole low-pass; a dulled rush is quieter, so it is brought back up to about the same level.
    // Even a "white" rush stops short of the top of the range, where it only hisses.
    const double cutoff =
        noiseCutoff > 0.0f ? std::clamp(hz * noiseCutoff, 20.0, kWhiteNoiseHz) : kWhiteNoiseHz;
    const auto a = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / kSampleRate));
    dulled += a * (white - dulled);
    return std::clamp(dulled * std::sqrt((2.0f - a) / a), -1.0f, 1.0f);
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    if (!_samples.empty()) {
        return _samples;
    }
    const int count = std::max(1, static_cast<int>(duration * kSampleRate));
    _samples.resize(static_cast<std::size_t>(count));
    std::uint32_t noiseState = 0x9e3779b9u; // the same clip always sounds the same
    double phase = 0.0;
    double overtonePhase = 0.0;
    float dulled = 0.0f;
    float dulledVoice = 0.0f;
    float toneLow = 0.0f;
    float toneLower = 0.0f;
    const auto toneA = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * kToneHz / kSampleRate));
    const std::size_t steps = std::max<std::size_t>(1, notes.size());
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float along = t / duration;
        // An exponential sweep sounds even to the ear; notes step it in semitones.
        double hz = startHz * std::pow(static_cast<double>(endHz) / startHz, along);
        if (!notes.empty()) {
            const std::size_t step = std::min(steps - 1, static_cast<std::size_t>(along * steps));
            hz *= std::pow(2.0, notes[step] / 12.0);
        }
        phase += hz / kSampleRate;
        overtonePhase += hz * overtone / kSampleRate;
        // A noise voice is a rush too, dulled the same way.
        const float voice = wave == Waveform::Noise ? Rush(Voice(wave, phase, noiseState), hz, dulledVoice)
                                                    : Voice(wave, phase, noiseState);
        float sample = voice * (1.0f - noise);
        if (noise > 0.0f) {
            sample += Rush(Voice(Waveform::Noise, 0.0, noiseState), hz, dulled) * noise;
        }
        if (overtone > 0.0f) {
            // An overtone fades out as it climbs past the bright end, where it would only whistle.
            const double overtoneHz = hz * overtone;
            const auto fade =
                static_cast<float>(std::clamp((kOvertoneTopHz - overtoneHz) / kOvertoneFadeHz, 0.0, 1.0));
            sample += Voice(Waveform::Sine, overtonePhase, noiseState) * overtoneGain * fade;
        }
        // The whole voice through a gentle low-pass: the edges of squares and saws stop buzzing.
        toneLow += toneA * (sample - toneLow);
        toneLower += toneA * (toneLow - toneLower);
        sample = toneLower;
        // No sound starts in a step: at least a few milliseconds of rise.
        const float rise = std::min(1.0f, t / std::max(attack, kShortestAttack));
        // The last few milliseconds fade out so no clip ends in a click.
        const float tail = std::min(1.0f, (duration - t) / 0.004f);
        const float envelope = rise * std::exp(-decay * t) * std::max(0.0f, tail);
        const float value = std::clamp(sample * envelope * volume, -1.0f, 1.0f);
        _samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(value * 32767.0f);
    }
    return _samples;
}

void AudioClip::Describe(TypeBuilder& t) {
    t.Field("wave", &AudioClip::wave);
    // Samples divides by startHz, so it must not be zero.
    t.Field("startHz", &AudioClip::startHz).InRange(20, 12000).Unit("Hz");
    t.Field("endHz", &AudioClip::endHz).InRange(20, 12000).Unit("Hz");
    t.Field("duration", &AudioClip::duration).InRange(0.01, 3).Unit("s");
    t.Field("attack", &AudioClip::attack).InRange(0, 3).Unit("s");
    t.Field("decay", &AudioClip::decay).InRange(0, 100).Unit("1/s");
    t.Field("volume", &AudioClip::volume).InRange(0, 1);
    t.Field("noise", &AudioClip::noise).InRange(0, 1);
    t.Field("noiseCutoff", &AudioClip::noiseCutoff).InRange(0, 64);
    t.Field("overtone", &AudioClip::overtone).InRange(0, 8);
    t.Field("overtoneGain", &AudioClip::overtoneGain).InRange(0, 1);
    t.Field("notes", &AudioClip::notes).InRange(-36, 36);
}

} // namespace engine
