/*
 * Measures a buffer in one pass: peak and clipping from the integer samples, loudness from their
 * squares, and the high band from the squares after two high-pass filters in series. The filters
 * carry state from sample to sample, so each call builds its own pair and feeds them in order.
 * Amplitudes become decibels only at the end.
 */
#include "engine/audio/SoundMeter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

constexpr float kFloor = -120.0f;
constexpr std::int16_t kFullScale = 32767;

// Zero has no logarithm, so silence takes the floor; an amplitude of 0.5 gives about -6 dB.
float Dbfs(double amplitude) {
    return amplitude > 0.0 ? std::max(kFloor, static_cast<float>(20.0 * std::log10(amplitude))) : kFloor;
}

// A second-order high-pass (RBJ biquad, Q 0.707); run twice for a steep edge.
class HighPass {
public:
    explicit HighPass(double hz) {
        const double w = 2.0 * std::numbers::pi * hz / AudioClip::kSampleRate;
        const double q = std::numbers::sqrt2 / 2.0;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        const double a0 = 1.0 + alpha;
        // Dividing by a0 here spares the per-sample step a division. The three b terms sum to
        // zero, so a constant offset dies away.
        _b0 = (1.0 + c) / 2.0 / a0;
        _b1 = -(1.0 + c) / a0;
        _b2 = _b0;
        _a1 = -2.0 * c / a0;
        _a2 = (1.0 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        // The older slot is filled first, or the previous input would be lost.
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

private:
    double _b0, _b1, _b2, _a1, _a2;
    double _x1 = 0.0, _x2 = 0.0, _y1 = 0.0, _y2 = 0.0;
};

} // namespace

SoundFigures MeasureSound(const std::vector<std::int16_t>& samples) {
    SoundFigures figures;
    if (samples.empty()) {
        return figures;
    }
    constexpr std::size_t kWindow = AudioClip::kSampleRate / 10;
    HighPass first(10000.0);
    HighPass second(10000.0);
    double squares = 0.0;
    double highSquares = 0.0;
    int peak = 0;
    bool windowClipped = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int s = samples[i];
        // Taken as int, so -32768 has a magnitude of 32768 and counts as full scale.
        const int magnitude = std::abs(s);
        peak = std::max(peak, magnitude);
        if (magnitude >= kFullScale) {
            ++figures.clippedSamples;
            windowClipped = true;
        }
        // The last window may be short: 5000 samples make one window of 4410 and one of 590.
        if ((i + 1) % kWindow == 0 || i + 1 == samples.size()) {
            figures.fullScaleWindows += windowClipped ? 1 : 0;
            windowClipped = false;
        }
        const double x = s / 32768.0;
        squares += x * x;
        const double high = second(first(x));
        highSquares += high * high;
    }
    const auto n = static_cast<double>(samples.size());
    figures.seconds = n / AudioClip::kSampleRate;
    figures.peakDbfs = Dbfs(peak / 32768.0);
    figures.rmsDbfs = Dbfs(std::sqrt(squares / n));
    figures.highBandDbfs = Dbfs(std::sqrt(highSquares / n));
    return figures;
}

} // namespace engine
