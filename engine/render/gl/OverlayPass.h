#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ViewProjection.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/SpriteSheet.h"
#include "engine/render/gl/StreamedTriangles.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Asset;

class RenderRegistry;
class ShaderSet;
class World;

// Flat things drawn over the scene with one program: world-space text billboards, then the
// interface (rectangles, rounded boxes, circles and labels in screen pixels, bottom-left origin)
// and the on-screen joystick. Each of the two layers is one draw call.
class OverlayPass {
public:
    // World units per font pixel: a font size of 36 gives a line half a metre tall.
    static constexpr float kWorldUnitsPerFontPixel = 0.5f / 36.0f;

    OverlayPass();
    ~OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

    void DrawWorldText(const RenderRegistry& registry, const ShaderSet& shaders, const ViewProjection& view,
                       RenderStats& stats);
    void DrawInterface(World& world, int width, int height, const ShaderSet& shaders, RenderStats& stats);

    // Interface building blocks, in screen pixels; `sprite` is "", "rounded" or "circle".
    void AddShape(const Rect& rect, const Color& color, const std::string& sprite, float wipe = -1.0f);
    static float WipeProgress(const Asset* material);
    void AddText(const Rect& rect, const std::string& text, float fontSize, const Color& color,
                 TextAlignment alignment, bool wrap = false);

private:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        Vec4 color;
        Vec4 shape;
    };

    void AddQuad(const Vec3 corners[4], const Vec2 uvs[4], const Vec4& color, const Vec4& shape);
    // An image whose sprite is a picture of the sheet; false when it is not.
    bool AddSprite(const Rect& rect, const Color& color, const std::string& sprite);
    void AddJoysticks(const World& world);
    // `text` with line breaks between words so that no line is wider than `width` (a word wider
    // than that keeps a line of its own).
    std::string Wrapped(const std::string& text, float width, float fontSize) const;
    void Flush(const glm::mat4& viewProjection, const ShaderSet& shaders, RenderStats& stats);

    std::unique_ptr<FontAtlas> _font;
    GlTexture _atlas;
    StreamedTriangles<Vertex> _triangles;
    UiDrawList _ui; // kept between frames, so a steady interface allocates nothing
    SpriteSheet _sprites;
};

} // namespace engine
