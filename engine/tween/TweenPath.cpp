/*
 * Turns a fraction of a path's length into a point. The constructor walks the segments in small
 * steps and stores the running length at each sample. At looks a distance up in that table, finds
 * the segment and the part of it that the sample covers, and asks OnSegment for the point. Both
 * sides must use the same _samples, or lengths and points no longer match.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

namespace {
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}
} // namespace

TweenPath::TweenPath(std::vector<Vec3> points, PathType type, int resolution)
    : _points(std::move(points)), _type(type),
      _samples(type == PathType::Linear ? 1 : std::clamp(resolution, 1, 100)) {
    // With fewer than two points the table stays empty and _total stays 0, which At checks before
    // it reads the table.
    if (_points.size() < 2) {
        return;
    }
    const std::size_t segments = _points.size() - 1;
    _lengths.reserve(segments * static_cast<std::size_t>(_samples) + 1);
    _lengths.push_back(0.0f);
    Vec3 previous = _points.front();
    for (std::size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= _samples; ++k) {
            const Vec3 next = OnSegment(s, static_cast<float>(k) / static_cast<float>(_samples));
            _total += glm::length(next - previous);
            _lengths.push_back(_total);
            previous = next;
        }
    }
}

Vec3 TweenPath::OnSegment(std::size_t segment, float t) const {
    const Vec3& a = _points[segment];
    const Vec3& b = _points[segment + 1];
    if (_type == PathType::Linear) {
        return a + (b - a) * t;
    }
    // The ends are mirrored so the curve starts and stops on the first and last points.
    const Vec3 before = segment > 0 ? _points[segment - 1] : a + (a - b);
    const Vec3 after = segment + 2 < _points.size() ? _points[segment + 2] : b + (b - a);
    return CatmullRom(before, a, b, after, t);
}

Vec3 TweenPath::At(float fraction) const {
    if (_points.empty()) {
        return Vec3(0.0f);
    }
    if (_points.size() == 1 || _total <= 0.0f) {
        return _points.front();
    }
    const float distance = std::clamp(fraction, 0.0f, 1.0f) * _total;
    // The first sample at or beyond the distance; the span before it holds the point.
    const auto upper = std::lower_bound(_lengths.begin() + 1, _lengths.end(), distance);
    // The search skips the leading 0, so index is at least 1 and index - 1 is valid. With lengths
    // 0, 3, 4 and fraction 0.5 the distance is 2: index is 1 and within is 2/3.
    const std::size_t index =
        upper == _lengths.end() ? _lengths.size() - 1 : static_cast<std::size_t>(upper - _lengths.begin());
    const float spanStart = _lengths[index - 1];
    const float span = _lengths[index] - spanStart;
    const float within = span > 0.0f ? (distance - spanStart) / span : 1.0f;
    const std::size_t sample = index - 1; // samples counted from the start, _samples per segment
    const std::size_t segment = sample / static_cast<std::size_t>(_samples);
    // With 10 samples per segment, sample 13 lies in segment 1 at t0 = 0.3, and within adds at
    // most 0.1.
    const float t0 =
        static_cast<float>(sample % static_cast<std::size_t>(_samples)) / static_cast<float>(_samples);
    return OnSegment(segment, t0 + within / static_cast<float>(_samples));
}

} // namespace engine
