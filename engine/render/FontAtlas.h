#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/TextMesh.h"

namespace engine {

// One glyph of laid-out text: a rectangle in text space (pixels of the requested size, y up,
// origin at the alignment anchor) and its rectangle in the atlas (0..1, v down).
struct GlyphQuad {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 uvMin{0.0f};
    Vec2 uvMax{0.0f};
};

// A font baked once into a single-channel bitmap: printable ASCII and a few symbols, at one large
// size that every smaller size scales down from.
class FontAtlas {
public:
    static constexpr float kBakedPixelHeight = 64.0f;

    // Null with `error` set when the font file cannot be read or baked.
    static std::unique_ptr<FontAtlas> Load(const std::string& ttfPath, std::string& error);
    // The system font (DejaVu Sans Bold, from fonts-dejavu-core), or null with `error`.
    static std::unique_ptr<FontAtlas> LoadDefault(std::string& error);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }

    // Lays out UTF-8 text ('\n' breaks lines) whose line box is `pixelSize` tall. Characters the
    // atlas lacks are skipped.
    std::vector<GlyphQuad> Layout(const std::string& text, float pixelSize, TextAlignment alignment) const;
    // Advance width of one line at `pixelSize`.
    float LineWidth(const std::string& line, float pixelSize) const;

private:
    struct Baked;
    FontAtlas() = default;

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::unique_ptr<Baked> _baked;
};

} // namespace engine
