/*
 * Keeps colour keys sorted by time and blends between the two around a position.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <utility>

namespace engine {

void Gradient::SetKeys(std::vector<GradientColorKey> keys) {
    // The scan in Evaluate relies on this order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    _keys = std::move(keys);
}

Color Gradient::Evaluate(float t) const {
    if (_keys.empty()) {
        return Color{};
    }
    // Written so that NaN falls to 0 as well.
    t = t > 0.0f ? std::min(t, 1.0f) : 0.0f;
    if (t <= _keys.front().time) {
        return _keys.front().color;
    }
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        const GradientColorKey& next = _keys[i];
        // The first key not before `t` ends the scan. Two keys at 0.5 therefore make a hard step:
        // 0.5 itself gives the first one's colour, and anything just above blends from the second.
        if (t <= next.time) {
            const GradientColorKey& previous = _keys[i - 1];
            const float span = next.time - previous.time;
            return span > 0.0f ? math::Lerp(previous.color, next.color, (t - previous.time) / span)
                               : next.color;
        }
    }
    return _keys.back().color;
}

namespace math {
// Does not clamp `t`; Evaluate passes a fraction within 0..1.
Color Lerp(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace math

} // namespace engine
