/*
 * Rasterises signed distance functions into an RGBA picture that starts fully transparent. The
 * static makers return closures that capture their numbers by value and can be nested; Fill and
 * Glow evaluate such a closure at each pixel's centre, turn the distance into a coverage and hand
 * it to Blend. Each call visits the whole picture, and later calls paint over earlier ones.
 */
#include "game/ui/art/ArtBrush.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {

using engine::Color;
using engine::Vec2;

ArtBrush::ArtBrush(int width, int height) {
    _picture.width = width;
    _picture.height = height;
    _picture.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
}

void ArtBrush::Blend(int x, int y, const Color& color, float coverage) {
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) {
        return;
    }
    // No bounds check here: x and y come from loops over the picture's own size. The channels hold
    // plain, not premultiplied, colour, hence the division by outA: white at half coverage over an
    // empty pixel gives 255, 255, 255 with alpha 128.
    std::uint8_t* px = &_picture.rgba[(static_cast<std::size_t>(y) * _picture.width + x) * 4];
    const float da = px[3] / 255.0f;
    const float outA = a + da * (1.0f - a);
    const float src[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        const float d = px[c] / 255.0f;
        const float out = outA > 0.0f ? (src[c] * a + d * da * (1.0f - a)) / outA : 0.0f;
        px[c] = static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
    }
    px[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
}

void ArtBrush::Fill(const Distance& shape, const Paint& paint) {
    for (int y = 0; y < _picture.height; ++y) {
        for (int x = 0; x < _picture.width; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // The edge is spread over one pixel: a centre 0.5 inside counts fully, one on the edge
            // half, one 0.5 outside not at all.
            const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            if (coverage > 0.0f) {
                Blend(x, y, paint(p), coverage);
            }
        }
    }
}

void ArtBrush::Fill(const Distance& shape, const Color& color) {
    Fill(shape, [color](Vec2) { return color; });
}

void ArtBrush::Glow(const Distance& shape, const Color& color, float reach) {
    for (int y = 0; y < _picture.height; ++y) {
        for (int x = 0; x < _picture.width; ++x) {
            const float d = shape(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            if (d > 0.0f && d < reach) {
                const float t = 1.0f - d / reach;
                Blend(x, y, color, t * t);
            }
        }
    }
}

ArtBrush::Distance ArtBrush::RoundedBox(Vec2 center, Vec2 half, float radius) {
    return [=](Vec2 p) {
        // The box is shrunk by radius, and the radius is taken off the distance at the end. With
        // half (10, 10) and radius 2, a point 12 right of the centre gives q = (4, -8), length 4
        // and a distance of 2.
        const Vec2 q = glm::abs(p - center) - half + radius;
        return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

ArtBrush::Distance ArtBrush::Circle(Vec2 center, float radius) {
    return [=](Vec2 p) { return glm::length(p - center) - radius; };
}

ArtBrush::Distance ArtBrush::Ring(Vec2 center, float radius, float thickness) {
    return [=](Vec2 p) { return std::abs(glm::length(p - center) - radius) - thickness * 0.5f; };
}

ArtBrush::Distance ArtBrush::Segment(Vec2 a, Vec2 b, float thickness) {
    return [=](Vec2 p) {
        const Vec2 ab = b - a;
        // The floor of 1e-6 avoids a division by zero when a equals b; the shape is then a round
        // dot.
        const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        return glm::length(p - (a + ab * t)) - thickness * 0.5f;
    };
}

ArtBrush::Distance ArtBrush::Polygon(std::vector<Vec2> points) {
    return [points = std::move(points)](Vec2 p) {
        float best = 1e9f;
        bool inside = false;
        // j starts at the last point, which closes the outline. With no points the loop is skipped
        // and the huge distance paints nothing.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vec2 a = points[j];
            const Vec2 b = points[i];
            const Vec2 ab = b - a;
            const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
            best = std::min(best, glm::length(p - (a + ab * t)));
            // Even-odd rule: each edge crossed by a ray to the right flips the side. The first
            // test rules out horizontal edges, so b.y - a.y is not zero in the division.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside ? -best : best;
    };
}

ArtBrush::Distance ArtBrush::Outline(Distance shape, float thickness) {
    return [=](Vec2 p) { return std::abs(shape(p)) - thickness * 0.5f; };
}

ArtBrush::Distance ArtBrush::Union(Distance a, Distance b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}

ArtBrush::Distance ArtBrush::Subtract(Distance a, Distance b) {
    return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}

ArtBrush::Paint ArtBrush::Vertical(Color top, Color bottom, float height) {
    return [=](Vec2 p) {
        const float t = std::clamp(p.y / std::max(height, 1.0f), 0.0f, 1.0f);
        return Color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                     top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
    };
}

} // namespace game
