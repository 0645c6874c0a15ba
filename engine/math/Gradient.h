#pragma once

#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct GradientColorKey {
    // Where the key sits. [Limit: 0..1]
    float time = 0.0f;
    Color color;

    bool operator==(const GradientColorKey&) const = default;
};

// Colour by position in 0..1, blended linearly between keys (alpha included). Positions outside
// the keys take the nearest key's colour; no keys gives white.
class Gradient {
public:
    Gradient() = default;
    explicit Gradient(std::vector<GradientColorKey> keys) { SetKeys(std::move(keys)); }

    // Keys are kept ordered by time; keys of equal time keep their given order.
    void SetKeys(std::vector<GradientColorKey> keys);
    const std::vector<GradientColorKey>& keys() const { return _keys; }

    // `t` is clamped to 0..1 first; NaN reads as 0.
    Color Evaluate(float t) const;

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> _keys;
};

namespace math {
Color Lerp(const Color& a, const Color& b, float t);
} // namespace math

} // namespace engine
