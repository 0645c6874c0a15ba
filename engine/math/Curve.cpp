/*
 * Sorts a curve's keys once, at construction, so that Evaluate can find the surrounding pair by
 * binary search.
 */
#include "engine/math/Curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {
    // Stable, so keys of equal time keep their given order and form a step.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // Finds the first key later than `time`. For keys (0, 0) and (2, 10), time 0.5 gives 0 + 10 *
    // 0.5 / 2 = 2.5.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const CurveKey& key) { return t < key.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    const float span = b.time - a.time;
    return span <= 0.0f ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
}

} // namespace engine
