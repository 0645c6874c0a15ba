#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Figures of a stretch of 16-bit mono sound at the clips' rate, for telling a harsh or clipping mix
// from a clean one: how loud it peaks, how many samples sit at full scale, how much of it lies above
// 10 kHz (the hiss and the bright overtones), and its overall loudness.
struct SoundFigures {
    double seconds = 0.0;
    float peakDbfs = -120.0f;
    // Samples at full scale, either sign: what a clipping mix leaves.
    long clippedSamples = 0;
    // 100 ms windows holding at least one sample at full scale.
    int fullScaleWindows = 0;
    float rmsDbfs = -120.0f;
    // The level of what lies above 10 kHz, as the RMS of the sound through a steep high-pass.
    float highBandDbfs = -120.0f;
};

SoundFigures MeasureSound(const std::vector<std::int16_t>& samples);

} // namespace engine
