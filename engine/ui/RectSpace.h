#pragma once

#include <algorithm>

#include "engine/math/Math.h"
#include "engine/math/Rect.h"

namespace engine {

// Where an interface element sits: its local rectangle (around its pivot, in its own units) and the
// map from those units to canvas units, canvas = origin + scale * local. Rotation plays no part in
// the interface, so the map is a scale and an offset.
struct RectSpace {
    Vec2 origin{0.0f};
    Vec2 scale{1.0f};
    Rect rect;

    Vec2 ToCanvas(const Vec2& local) const { return origin + scale * local; }
    // A negative scale mirrors the corners; the result is kept ordered.
    Rect canvasRect() const {
        const Vec2 a = ToCanvas(rect.min);
        const Vec2 b = ToCanvas(rect.max);
        return Rect{glm::min(a, b), glm::max(a, b)};
    }
};

} // namespace engine
