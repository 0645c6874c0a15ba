/*
 * Draws, clamps, grows and tests axis-aligned rectangles through their min and max corners,
 * without keeping any state.
 */
#include "game/utility/RectUtilities.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

Vec2 RectUtilities::RandomPosition(const engine::Rect& rect, float extendDistance) {
    const float x = engine::Random::Range(rect.min.x - extendDistance, rect.max.x + extendDistance);
    const float y = engine::Random::Range(rect.min.y - extendDistance, rect.max.y + extendDistance);
    return Vec2(x, y);
}

// The size is first cut to the rectangle's own, then the centre is drawn at least half a size from
// each edge, so the result stays inside. For x from 0 to 10, a width of 4 puts the centre between
// 2 and 8; a width of 20 becomes 10, centred at 5.
engine::Rect RectUtilities::RandomSubRect(const engine::Rect& rect, float width, float height) {
    const Vec2 size(std::min(rect.size().x, width), std::min(rect.size().y, height));
    const Vec2 half = size * 0.5f;
    const float x = engine::Random::Range(rect.min.x + half.x, rect.max.x - half.x);
    const float y = engine::Random::Range(rect.min.y + half.y, rect.max.y - half.y);
    return engine::Rect::FromCenter(Vec2(x, y), half);
}

Vec2 RectUtilities::Clamp2(const engine::Rect& rect, const Vec2& p, float extendDistance) {
    return glm::clamp(p, rect.min - extendDistance, rect.max + extendDistance);
}

// Only x and y are clamped; z passes through.
Vec3 RectUtilities::Clamp3(const engine::Rect& rect, const Vec3& p, float extendDistance) {
    return Vec3(Clamp2(rect, Vec2(p), extendDistance), p.z);
}

engine::Rect RectUtilities::Extend(const engine::Rect& rect, float extendDistance) {
    return engine::Rect{rect.min - extendDistance, rect.max + extendDistance};
}

// For 0 to 10 and a distance of 1, only values between 1 and 9 pass, both ends excluded.
bool RectUtilities::Contains(const engine::Rect& rect, const Vec2& p, float extendDistance) {
    return rect.min.x + extendDistance < p.x && p.x < rect.max.x - extendDistance &&
           rect.min.y + extendDistance < p.y && p.y < rect.max.y - extendDistance;
}

std::array<Vec2, 4> RectUtilities::GetCornerPoints(const engine::Rect& rect) {
    return {rect.min, Vec2(rect.max.x, rect.min.y), rect.max, Vec2(rect.min.x, rect.max.y)};
}

} // namespace game
