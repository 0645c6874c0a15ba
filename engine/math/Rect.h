#pragma once

#include "engine/math/Math.h"

namespace engine {

// Axis-aligned rectangle, edges included. Screen rectangles are in pixels, origin bottom-left.
struct Rect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    static Rect FromCenter(const Vec2& center, const Vec2& halfSize) {
        return Rect{center - halfSize, center + halfSize};
    }

    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool Contains(const Vec2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }

    bool operator==(const Rect&) const = default;
};

} // namespace engine
