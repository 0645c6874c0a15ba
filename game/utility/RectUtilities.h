#pragma once

#include <array>

#include "engine/math/Math.h"
#include "engine/math/Rect.h"

namespace game {

// Rectangles, read as their min corner and size (xMin, yMin, width, height). A positive
// `extendDistance` grows the area, except in Contains where it shrinks it. Random draws come from
// the game's one random source.
class RectUtilities {
public:
    static engine::Vec2 RandomPosition(const engine::Rect& rect, float extendDistance = 0.0f);
    static engine::Rect RandomSubRect(const engine::Rect& rect, float width, float height);
    static engine::Vec2 Clamp2(const engine::Rect& rect, const engine::Vec2& p, float extendDistance = 0.0f);
    static engine::Vec3 Clamp3(const engine::Rect& rect, const engine::Vec3& p, float extendDistance = 0.0f);
    static engine::Rect Extend(const engine::Rect& rect, float extendDistance);
    // Strictly inside.
    static bool Contains(const engine::Rect& rect, const engine::Vec2& p, float extendDistance = 0.0f);
    static std::array<engine::Vec2, 4> GetCornerPoints(const engine::Rect& rect);
};

} // namespace game
