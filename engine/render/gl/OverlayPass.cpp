/*
 * Turns text, boxes, circles and pictures into quads and draws them in two layers: text standing
 * in the world, then the interface in screen pixels. Everything goes through AddQuad into one
 * shared triangle list, where four shape numbers tell the shader how to fill each quad, and Flush
 * draws and empties that list. Because the list is shared, each layer clears it first and flushes
 * before the next one begins. Within a layer later quads cover earlier ones, so the order of
 * adding matters. Without a font, text is skipped while shapes still draw.
 */
#include "engine/render/gl/OverlayPass.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/ShaderSet.h"
#include "engine/render/gl/VertexAttribute.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

// Kinds of quad, sent as the first component of a vertex's shape. They are floats because the
// shape is one four-float attribute, and they must agree with the values the overlay shader tests
// for.
constexpr float kPlain = 0.0f;
constexpr float kRounded = 1.0f;
constexpr float kCircle = 2.0f;
constexpr float kGlyph = 3.0f;
constexpr float kWipe = 4.0f;
constexpr float kSprite = 5.0f;
// Corner radius of "rounded" boxes, as a share of the shorter half side.
constexpr float kCornerShare = 0.4f;
const Color kStickBase{1.0f, 1.0f, 1.0f, 0.16f};
const Color kStickKnob{1.0f, 1.0f, 1.0f, 0.45f};
constexpr float kKnobShare = 0.45f;
// World text gets a soft dark copy behind it, offset in font pixels, so it reads on any floor.
const Vec2 kTextShadowOffset{2.5f, -2.5f};
constexpr float kTextShadowAlpha = 0.6f;

// Only two names pick a special outline; everything else, the empty name included, becomes a plain
// box.
float ShapeKind(const std::string& sprite) {
    if (sprite == "rounded") {
        return kRounded;
    }
    if (sprite == "circle") {
        return kCircle;
    }
    return kPlain;
}

// The point a block of text is aligned to. Screen y goes up, so Top takes the larger y: Left and
// Top in a rect from (0, 0) to (200, 100) give (0, 100).
Vec2 Anchor(const Rect& rect, TextAlignment alignment) {
    const Vec2 c = rect.center();
    const float x = alignment.horizontal == HorizontalTextAlignment::Left    ? rect.min.x
                    : alignment.horizontal == HorizontalTextAlignment::Right ? rect.max.x
                                                                             : c.x;
    const float y = alignment.vertical == VerticalTextAlignment::Top      ? rect.max.y
                    : alignment.vertical == VerticalTextAlignment::Bottom ? rect.min.y
                                                                          : c.y;
    return Vec2(x, y);
}

} // namespace

OverlayPass::OverlayPass() {
    std::string error;
    _font = FontAtlas::LoadDefault(error);
    // A missing font is not fatal: _font stays null, the text methods check for that, and the
    // atlas below becomes a single blank pixel.
    if (!_font) {
        Log::Warning("renderer: no font, text is not drawn: " + error);
    }
    glBindTexture(GL_TEXTURE_2D, _atlas);
    // One-byte pixels come without row padding, while GL expects rows aligned to four bytes by
    // default; a row of 510 would be read as 512 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint8_t blank = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _font ? _font->width() : 1, _font ? _font->height() : 1, 0, GL_RED,
                 GL_UNSIGNED_BYTE, _font ? _font->pixels().data() : &blank);
    // The default minifying filter needs mipmaps, and none are uploaded, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // The attributes are recorded in the bound vertex array, so the list is bound first. Slots 0
    // to 3 must match the inputs of the overlay shader.
    _triangles.Bind();
    FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    FloatAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
    FloatAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color));
    FloatAttribute(3, 4, sizeof(Vertex), offsetof(Vertex, shape));
    glBindVertexArray(0);
}

OverlayPass::~OverlayPass() = default;

// Corners and uvs run round the quad: bottom left, bottom right, top right, top left. Color and
// shape are the same at all four, so they stay constant across it.
void OverlayPass::AddQuad(const Vec3 corners[4], const Vec2 uvs[4], const Vec4& color, const Vec4& shape) {
    const auto v = [&](int i) { return Vertex{corners[i], uvs[i], color, shape}; };
    _triangles.AddQuad(v(0), v(1), v(2), v(3));
}

// An image with a material that has "_Progress" is a wipe at that progress; -1 for a plain shape.
float OverlayPass::WipeProgress(const Asset* material) {
    // The cast gives null for a missing material as well as for another kind of asset, so both end
    // as -1. Clamping keeps real progress apart from that marker: a stored -0.2 becomes 0 and is
    // still a wipe.
    const auto* fade = dynamic_cast<const Material*>(material);
    return fade != nullptr && fade->HasFloat("_Progress")
               ? std::clamp(fade->GetFloat("_Progress"), 0.0f, 1.0f)
               : -1.0f;
}

// Adds nothing when it returns false, which lets AddShape fall back to a drawn outline.
bool OverlayPass::AddSprite(const Rect& rect, const Color& color, const std::string& sprite) {
    const Rect* place = sprite.empty() ? nullptr : _sprites.Find(sprite);
    if (place == nullptr) {
        return false;
    }
    const Vec3 corners[4] = {Vec3(rect.min, 0.0f), Vec3(rect.max.x, rect.min.y, 0.0f), Vec3(rect.max, 0.0f),
                             Vec3(rect.min.x, rect.max.y, 0.0f)};
    // Pictures are stored top row first; the screen's y goes up.
    const Vec2 uvs[4] = {Vec2(place->min.x, place->max.y), place->max, Vec2(place->max.x, place->min.y),
                         place->min};
    AddQuad(corners, uvs, math::ToVec4(color), Vec4(kSprite, 0.0f, 0.0f, 0.0f));
    return true;
}

void OverlayPass::AddShape(const Rect& rect, const Color& color, const std::string& sprite, float wipe) {
    const Vec2 half = rect.size() * 0.5f;
    // Empty or inverted rects are dropped first. A wipe never looks for a picture, even if its
    // sprite names one.
    if (half.x <= 0.0f || half.y <= 0.0f || (wipe < 0.0f && AddSprite(rect, color, sprite))) {
        return;
    }
    const Vec3 corners[4] = {Vec3(rect.min, 0.0f), Vec3(rect.max.x, rect.min.y, 0.0f), Vec3(rect.max, 0.0f),
                             Vec3(rect.min.x, rect.max.y, 0.0f)};
    // Here the uv is no texture position but the offset from the centre in pixels: a 200 by 100
    // box runs from (-100, -50) to (100, 50).
    const Vec2 uvs[4] = {-half, Vec2(half.x, -half.y), half, Vec2(-half.x, half.y)};
    // The last component is the progress of a wipe, or else the corner radius: the 200 by 100 box
    // gets 50 * 0.4 = 20 pixels.
    const Vec4 shape = wipe >= 0.0f
                           ? Vec4(kWipe, half.x, half.y, wipe)
                           : Vec4(ShapeKind(sprite), half.x, half.y, std::min(half.x, half.y) * kCornerShare);
    AddQuad(corners, uvs, math::ToVec4(color), shape);
}

// Fills lines greedily, one stretch between newlines at a time. It measures with _font, so the
// caller must have checked that there is one.
std::string OverlayPass::Wrapped(const std::string& text, float width, float fontSize) const {
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line;
        std::size_t word = start;
        while (word < end) {
            std::size_t next = text.find(' ', word);
            // A space past the newline belongs to a later stretch, so the word ends at the newline
            // instead.
            next = next == std::string::npos || next > end ? end : next;
            const std::string piece = text.substr(word, next - word);
            const std::string tried = line.empty() ? piece : line + " " + piece;
            // An empty line accepts a word of any width, so an overlong word is kept whole. With
            // equal-width letters and room for 10, "one two three" gives "one two" (7), then
            // "three" moves down because the joined line would be 13.
            if (!line.empty() && _font->LineWidth(tried, fontSize) > width) {
                out += line + "\n";
                line = piece;
            } else {
                line = tried;
            }
            word = next + 1;
        }
        out += line;
        // A newline is copied only where one was found: "a\n" comes back unchanged, as its second
        // pass starts at the end and stops here.
        if (end >= text.size()) {
            break;
        }
        out += "\n";
        start = end + 1;
    }
    return out;
}

void OverlayPass::AddText(const Rect& rect, const std::string& text, float fontSize, const Color& color,
                          TextAlignment alignment, bool wrap) {
    if (!_font || text.empty() || fontSize <= 0.0f) {
        return;
    }
    const Vec2 anchor = Anchor(rect, alignment);
    const std::string shown = wrap ? Wrapped(text, rect.size().x, fontSize) : text;
    // The glyph boxes are relative to the anchor, with the alignment already applied, so adding
    // the anchor places them.
    for (const GlyphQuad& g : _font->Layout(shown, fontSize, alignment)) {
        const Vec3 corners[4] = {Vec3(anchor + g.min, 0.0f), Vec3(anchor + Vec2(g.max.x, g.min.y), 0.0f),
                                 Vec3(anchor + g.max, 0.0f), Vec3(anchor + Vec2(g.min.x, g.max.y), 0.0f)};
        const Vec2 uvs[4] = {Vec2(g.uvMin.x, g.uvMax.y), g.uvMax, Vec2(g.uvMax.x, g.uvMin.y), g.uvMin};
        AddQuad(corners, uvs, math::ToVec4(color), Vec4(kGlyph, 0.0f, 0.0f, 0.0f));
    }
}

// Draws all that was gathered in one call and leaves the list empty for the next layer.
void OverlayPass::Flush(const glm::mat4& viewProjection, const ShaderSet& shaders, RenderStats& stats) {
    if (_triangles.empty()) {
        return;
    }
    const ShaderProgram& program = shaders.Get(ShaderKind::Overlay);
    program.Use();
    glUniformMatrix4fv(program.Uniform("u_viewProj"), 1, GL_FALSE, &viewProjection[0][0]);
    // Samplers take unit numbers, not texture names: glyphs come from unit 0, pictures from unit
    // 1.
    glUniform1i(program.Uniform("u_atlas"), 0);
    glUniform1i(program.Uniform("u_sprites"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _sprites.texture());
    // Unit 0 is chosen last so that it stays the active one for later texture binds.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    _triangles.Draw(stats);
    _triangles.clear();
}

void OverlayPass::DrawWorldText(const RenderRegistry& registry, const ShaderSet& shaders,
                                const ViewProjection& view, RenderStats& stats) {
    if (!_font) {
        return;
    }
    std::vector<const TextMesh*> texts;
    for (const TextMesh* text : registry.texts()) {
        if (text->isActiveAndEnabled() && !text->text.empty()) {
            texts.push_back(text);
        }
    }
    // Lower sorting orders first, then far before near.
    std::stable_sort(texts.begin(), texts.end(), [&view](const TextMesh* a, const TextMesh* b) {
        // The explicit order beats distance: a text of order 1 covers one of order 0 even from
        // farther away. Equal texts keep the registry's order, so they do not swap between frames.
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        return view.Depth(a->transform().position()) > view.Depth(b->transform().position());
    });
    // Leftover quads in screen pixels would otherwise be drawn with the camera's matrix.
    _triangles.clear();
    for (const TextMesh* text : texts) {
        const Transform& t = text->transform();
        const Vec3 origin = t.position();
        // At scale 1, 36 font pixels span half a unit. Only the x scale counts, and its absolute
        // value keeps a mirrored object's text readable.
        const float scale = kWorldUnitsPerFontPixel * std::abs(t.lossyScale().x);
        const auto place = [&](const Vec2& p) { return origin + (view.right * p.x + view.up * p.y) * scale; };
        const Vec4 color = math::ToVec4(text->color);
        // The shadow fades with its text: at alpha 0.5 it has 0.3.
        const Vec4 shadow(0.0f, 0.0f, 0.0f, color.w * kTextShadowAlpha);
        const std::vector<GlyphQuad> glyphs = _font->Layout(text->text, text->fontSize, text->alignment);
        // The shadow goes in first, so the text covers it; both lie in the same plane.
        for (const auto& [offset, tint] :
             {std::pair{kTextShadowOffset, shadow}, std::pair{Vec2(0.0f), color}}) {
            for (const GlyphQuad& g : glyphs) {
                const Vec3 corners[4] = {place(g.min + offset), place(Vec2(g.max.x, g.min.y) + offset),
                                         place(g.max + offset), place(Vec2(g.min.x, g.max.y) + offset)};
                const Vec2 uvs[4] = {Vec2(g.uvMin.x, g.uvMax.y), g.uvMax, Vec2(g.uvMax.x, g.uvMin.y),
                                     g.uvMin};
                AddQuad(corners, uvs, tint, Vec4(kGlyph, 0.0f, 0.0f, 0.0f));
            }
        }
    }
    // Popups stay readable in front of the characters they rise from.
    glDisable(GL_DEPTH_TEST);
    Flush(view.viewProjection, shaders, stats);
    glEnable(GL_DEPTH_TEST);
}

void OverlayPass::AddJoysticks(const World& world) {
    for (const Joystick* stick : world.FindObjectsOfType<Joystick>()) {
        if (!stick->isActiveAndEnabled()) {
            continue;
        }
        const float r = stick->screenRadius();
        // Base before knob, so the knob shows on top.
        AddShape(Rect::FromCenter(stick->screenCenter(), Vec2(r)), kStickBase, "circle");
        AddShape(Rect::FromCenter(stick->handlePosition(), Vec2(r * kKnobShare)), kStickKnob, "circle");
    }
}

void OverlayPass::DrawInterface(World& world, int width, int height, const ShaderSet& shaders,
                                RenderStats& stats) {
    _triangles.clear();
    CollectUi(world, width, height, _ui);
    if (auto* library = world.FindService<SpriteLibrary>()) {
        // Art waiting for its painter is painted the first time something shows it.
        for (const UiDrawCommand& command : _ui.commands) {
            if (!command.sprite.empty() && command.text.empty()) {
                library->Find(command.sprite);
            }
        }
        // Must come before any shape is added, since AddSprite takes its places from the sheet.
        _sprites.Update(*library);
    }
    // The stick under the interface: a panel shown while a finger is down covers it.
    AddJoysticks(world);
    for (const UiDrawCommand& command : _ui.commands) {
        // Text wins: a command with text ignores its sprite and material.
        if (command.text.empty()) {
            AddShape(command.rect, command.color, command.sprite, WipeProgress(command.material));
        } else {
            AddText(command.rect, command.text, command.fontSize, command.color, command.alignment,
                    command.wrap);
        }
    }
    glDisable(GL_DEPTH_TEST);
    // One unit is one pixel with y going up; on a 1080 wide target x = 540 lands in the middle.
    Flush(glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f), shaders,
          stats);
    glEnable(GL_DEPTH_TEST);
}

} // namespace engine
