#pragma once

#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/PixelImage.h"

namespace game {

// Paints anti-aliased shapes onto a picture, each laid "over" what is there. Shapes are signed
// distance functions in pixels (negative inside), so their edges come out smooth at any size.
// Coordinates: pixels from the top-left corner, y down.
class ArtBrush {
public:
    using Distance = std::function<float(engine::Vec2)>;
    using Paint = std::function<engine::Color(engine::Vec2)>;

    ArtBrush(int width, int height);

    // Fills the shape with a paint that may vary over the picture.
    void Fill(const Distance& shape, const Paint& paint);
    void Fill(const Distance& shape, const engine::Color& color);
    // A soft halo: full `color` on the shape's edge fading out over `reach` pixels outside.
    void Glow(const Distance& shape, const engine::Color& color, float reach);

    engine::PixelImage Take() { return std::move(_picture); }
    int width() const { return _picture.width; }
    int height() const { return _picture.height; }

    // Shapes.
    static Distance RoundedBox(engine::Vec2 center, engine::Vec2 half, float radius);
    static Distance Circle(engine::Vec2 center, float radius);
    static Distance Ring(engine::Vec2 center, float radius, float thickness);
    static Distance Segment(engine::Vec2 a, engine::Vec2 b, float thickness);
    // A closed polygon, its points in order.
    static Distance Polygon(std::vector<engine::Vec2> points);
    static Distance Outline(Distance shape, float thickness);
    static Distance Union(Distance a, Distance b);
    static Distance Subtract(Distance a, Distance b);

    // Paints.
    static Paint Vertical(engine::Color top, engine::Color bottom, float height);

private:
    void Blend(int x, int y, const engine::Color& color, float coverage);

    engine::PixelImage _picture;
};

} // namespace game
