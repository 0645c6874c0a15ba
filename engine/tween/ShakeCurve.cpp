/*
 * Draws a shake once as a short list of offsets, then reads it back by linear interpolation. The
 * constructor does the random work: it seeds a Jitter, picks a first direction, turns each later
 * one back from the last and puts a zero at both ends. At draws nothing, so the same fraction
 * gives the same offset whatever was asked before.
 */
#include "engine/tween/ShakeCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// SplitMix64: small, fast and good enough for jitter.
class Jitter {
public:
    explicit Jitter(std::uint64_t seed) : _state(seed) {}
    float Next01() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    float Range(float min, float max) { return min + (max - min) * Next01(); }
    Vec3 Direction() {
        const float z = Range(-1.0f, 1.0f);
        const float a = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return Vec3(r * std::cos(a), r * std::sin(a), z);
    }

private:
    std::uint64_t _state;
};

// Keeps only the axes that shake, so a flat shake stays flat; a direction with nothing left
// falls back to the first shaking axis.
Vec3 Masked(const Vec3& direction, const Vec3& strength) {
    const Vec3 mask(strength.x != 0.0f ? 1.0f : 0.0f, strength.y != 0.0f ? 1.0f : 0.0f,
                    strength.z != 0.0f ? 1.0f : 0.0f);
    const Vec3 kept = direction * mask;
    const float length = glm::length(kept);
    if (length > 1e-4f) {
        return kept / length;
    }
    return mask.x > 0.0f ? Vec3(1, 0, 0) : mask.y > 0.0f ? Vec3(0, 1, 0) : Vec3(0, 0, mask.z);
}

Vec3 TurnBack(const Vec3& previous, float maxDegrees, Jitter& jitter) {
    const Vec3 back = -previous;
    // The axis is at right angles to back, so the turn below tilts the direction by the full
    // angle. A draw almost parallel to back gives no usable axis and is replaced.
    Vec3 axis = glm::cross(back, jitter.Direction());
    if (glm::length(axis) < 1e-4f) {
        axis = glm::cross(back, Vec3(0, 1, 0.3f));
    }
    const float angle = glm::radians(jitter.Range(-maxDegrees, maxDegrees));
    return glm::angleAxis(angle, glm::normalize(axis)) * back;
}
} // namespace

ShakeCurve::ShakeCurve(const ShakeSettings& settings, float duration, std::uint64_t seed)
    : _snapping(settings.snapping) {
    const float seconds = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    const int vibrato = std::max(1, settings.vibrato);
    // Counts the spans between points: 10 jumps a second for 0.5 seconds gives 5 spans, so 6
    // points, of which the 4 inner ones are drawn. With 1 jump both points are zero and nothing
    // moves.
    const int jumps = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * seconds)));
    const float randomness = std::clamp(settings.randomness, 0.0f, 180.0f);
    Jitter jitter(seed);
    _points.reserve(static_cast<std::size_t>(jumps) + 1);
    _points.emplace_back(0.0f);
    Vec3 direction = Masked(jitter.Direction(), settings.strength);
    for (int k = 0; k + 1 < jumps; ++k) {
        if (k > 0) {
            direction = Masked(TurnBack(direction, randomness, jitter), settings.strength);
        }
        // With 5 jumps the drawn offsets are scaled by 1, 0.8, 0.6 and 0.4.
        const float fade = settings.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(jumps) : 1.0f;
        _points.push_back(direction * settings.strength * fade);
    }
    _points.emplace_back(0.0f);
}

Vec3 ShakeCurve::At(float fraction) const {
    const float spans = static_cast<float>(_points.size() - 1);
    const float position = std::clamp(fraction, 0.0f, 1.0f) * spans;
    // At fraction 1 the position is the last index; the cap keeps index + 1 in range and within
    // becomes 1.
    const auto index = std::min(static_cast<std::size_t>(position), _points.size() - 2);
    const float within = position - static_cast<float>(index);
    Vec3 offset = _points[index] + (_points[index + 1] - _points[index]) * within;
    if (_snapping) {
        offset = glm::round(offset);
    }
    return offset;
}

} // namespace engine
