/*
 * Bakes a TrueType font into one bitmap with stb_truetype and lays out text as quads that sample
 * it. Load does the costly work once, rasterising the glyphs at kBakedPixelHeight and keeping
 * their metrics in Baked; Layout and LineWidth then only read those and scale by pixelSize /
 * kBakedPixelHeight. Layout splits the text into lines, places glyphs along each baseline with the
 * block's top at y = 0, and finally shifts the quads for the vertical alignment.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine {

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 512;
constexpr int kFirstAscii = 32;
constexpr int kAsciiCount = 95;
// Symbols the interface uses beside ASCII: bullet, times, arrows, star, heart, ellipsis, degree.
constexpr int kSymbols[] = {0x2022, 0x00D7, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2665, 0x2026, 0x00B0};
// Bold reads better over a busy arena at phone sizes.
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Next code point of UTF-8 text; malformed bytes read as themselves.
std::uint32_t NextCodePoint(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    // The index must be inside the text on entry and ends past the bytes read, so callers loop
    // without stepping it themselves.
    const std::uint8_t lead = byte(i);
    int extra = 0;
    std::uint32_t cp = lead;
    // The lead byte tells how many bytes follow and gives the top bits: E2 80 A2 starts as 2,
    // becomes 0x80 and ends as 0x2022, the bullet.
    if (lead >= 0xF0) {
        extra = 3;
        cp = lead & 0x07u;
    } else if (lead >= 0xE0) {
        extra = 2;
        cp = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
    }
    ++i;
    // A sequence cut off by the end of the text stops here instead of reading past it.
    for (int k = 0; k < extra && i < text.size(); ++k, ++i) {
        cp = (cp << 6) | (byte(i) & 0x3Fu);
    }
    return cp;
}

std::vector<std::string> SplitLines(const std::string& text) {
    // Starts with one line, so empty text counts as one and a trailing '\n' adds an empty last
    // line; both take up height in Layout.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

} // namespace

struct FontAtlas::Baked {
    std::vector<unsigned char> ttf;
    stbtt_packedchar ascii[kAsciiCount];
    stbtt_packedchar symbols[std::size(kSymbols)];
    float ascent = 0.0f;  // in baked pixels, above the baseline
    float descent = 0.0f; // below the baseline, negative

    // Entries sit in the order Load packs them: 'A' (65) is ascii[33], and symbols[k] belongs to
    // kSymbols[k]. Null means the atlas lacks the character.
    const stbtt_packedchar* Find(std::uint32_t cp) const {
        if (cp >= kFirstAscii && cp < kFirstAscii + kAsciiCount) {
            return &ascii[cp - kFirstAscii];
        }
        for (std::size_t k = 0; k < std::size(kSymbols); ++k) {
            if (static_cast<std::uint32_t>(kSymbols[k]) == cp) {
                return &symbols[k];
            }
        }
        return nullptr;
    }
};

// Defined here because unique_ptr needs the complete Baked to delete it, and the header only
// declares it.
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::LoadDefault(std::string& error) {
    return Load(kDefaultFont, error);
}

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& ttfPath, std::string& error) {
    std::ifstream file(ttfPath, std::ios::binary);
    if (!file) {
        error = "cannot open font \"" + ttfPath + "\"";
        return nullptr;
    }
    auto baked = std::make_unique<Baked>();
    baked->ttf.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, baked->ttf.data(), stbtt_GetFontOffsetForIndex(baked->ttf.data(), 0)) == 0) {
        error = "\"" + ttfPath + "\" is not a font stb_truetype can read";
        return nullptr;
    }
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The metrics come in font units; this scale makes ascent minus descent equal
    // kBakedPixelHeight, so a line in Layout is pixelSize tall. The line gap is left out.
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixelHeight);
    baked->ascent = static_cast<float>(ascent) * scale;
    baked->descent = static_cast<float>(descent) * scale;

    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->_width = kAtlasWidth;
    atlas->_height = kAtlasHeight;
    atlas->_pixels.assign(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, 0);
    stbtt_pack_context pack;
    // Two pixels between glyphs keep a filtered sample from picking up a neighbour.
    if (stbtt_PackBegin(&pack, atlas->_pixels.data(), kAtlasWidth, kAtlasHeight, 0, 2, nullptr) == 0) {
        error = "cannot start packing the font atlas";
        return nullptr;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    int symbols[std::size(kSymbols)];
    // stb_truetype takes a pointer to non-const int, so the constexpr table is copied.
    std::copy(std::begin(kSymbols), std::end(kSymbols), symbols);
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = kBakedPixelHeight;
    ranges[0].first_unicode_codepoint_in_range = kFirstAscii;
    ranges[0].num_chars = kAsciiCount;
    ranges[0].chardata_for_range = baked->ascii;
    ranges[1].font_size = kBakedPixelHeight;
    ranges[1].array_of_unicode_codepoints = symbols;
    ranges[1].num_chars = static_cast<int>(std::size(kSymbols));
    ranges[1].chardata_for_range = baked->symbols;
    const int packed = stbtt_PackFontRanges(&pack, baked->ttf.data(), 0, ranges, 2);
    // Ends before the result is checked, so the packer's memory is freed on failure too.
    stbtt_PackEnd(&pack);
    if (packed == 0) {
        error = "font atlas too small for \"" + ttfPath + "\"";
        return nullptr;
    }
    atlas->_baked = std::move(baked);
    return atlas;
}

float FontAtlas::LineWidth(const std::string& line, float pixelSize) const {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size();) {
        if (const stbtt_packedchar* glyph = _baked->Find(NextCodePoint(line, i))) {
            width += glyph->xadvance;
        }
    }
    return width * pixelSize / kBakedPixelHeight;
}

std::vector<GlyphQuad> FontAtlas::Layout(const std::string& text, float pixelSize,
                                         TextAlignment alignment) const {
    std::vector<GlyphQuad> quads;
    const float s = pixelSize / kBakedPixelHeight;
    const float lineHeight = (_baked->ascent - _baked->descent) * s;
    const std::vector<std::string> lines = SplitLines(text);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Baseline of the first line, with the block's top at y = 0.
    float baseline = -_baked->ascent * s;
    for (const std::string& line : lines) {
        const float width = LineWidth(line, pixelSize);
        float x = alignment.horizontal == HorizontalTextAlignment::Left     ? 0.0f
                  : alignment.horizontal == HorizontalTextAlignment::Center ? -width * 0.5f
                                                                            : -width;
        for (std::size_t i = 0; i < line.size();) {
            const stbtt_packedchar* g = _baked->Find(NextCodePoint(line, i));
            if (g == nullptr) {
                continue;
            }
            GlyphQuad q;
            // stb_truetype offsets grow downward from the baseline and text space upward, so
            // yoff2, the glyph's bottom, gives min.y. With s = 0.5 and a baseline of -20, yoff -40
            // and yoff2 0 give y from -20 to 0. In the atlas uvMin.y is the glyph's top, so it
            // belongs with max.y.
            q.min = Vec2(x + g->xoff * s, baseline - g->yoff2 * s);
            q.max = Vec2(x + g->xoff2 * s, baseline - g->yoff * s);
            q.uvMin = Vec2(g->x0 / static_cast<float>(_width), g->y0 / static_cast<float>(_height));
            q.uvMax = Vec2(g->x1 / static_cast<float>(_width), g->y1 / static_cast<float>(_height));
            // A space has no ink: it adds no quad but still advances x.
            if (q.max.x > q.min.x) {
                quads.push_back(q);
            }
            x += g->xadvance * s;
        }
        baseline -= lineHeight;
    }
    float shift = 0.0f;
    switch (alignment.vertical) {
    case VerticalTextAlignment::Top:
        break;
    case VerticalTextAlignment::Middle:
        // Two lines at size 32 make a block of 64; shifted by 32 it spans -32 to 32.
        shift = blockHeight * 0.5f;
        break;
    case VerticalTextAlignment::Bottom:
        shift = blockHeight;
        break;
    case VerticalTextAlignment::Geometry: {
        float top = std::numeric_limits<float>::lowest();
        float bottom = std::numeric_limits<float>::max();
        for (const GlyphQuad& q : quads) {
            top = std::max(top, q.max.y);
            bottom = std::min(bottom, q.min.y);
        }
        // Centres the ink rather than the line boxes: ink from -28 to -4 shifts by 16 to span -12
        // to 12.
        shift = quads.empty() ? blockHeight * 0.5f : -(top + bottom) * 0.5f;
        break;
    }
    }
    for (GlyphQuad& q : quads) {
        q.min.y += shift;
        q.max.y += shift;
    }
    return quads;
}

} // namespace engine
