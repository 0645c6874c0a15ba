/*
 * Declares a pass that rebuilds its list of coloured triangles on every Draw, so the list is the
 * only state it holds.
 */
#pragma once

#include "engine/math/Math.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ViewProjection.h"
#include "engine/render/gl/StreamedTriangles.h"

namespace engine {

class RenderRegistry;
class ShaderSet;

// Line renderers and the development lines, as camera-facing ribbons in one draw call.
class LinePass {
public:
    LinePass();
    ~LinePass();
    LinePass(const LinePass&) = delete;
    LinePass& operator=(const LinePass&) = delete;

    void Draw(const RenderRegistry& registry, const ShaderSet& shaders, const ViewProjection& view,
              RenderStats& stats);

private:
    // The constructor describes this layout to GL field by field, so an added field or a changed
    // type needs a matching attribute there.
    struct Vertex {
        Vec3 position;
        Vec4 color;
    };

    void AddSegment(const Vec3& from, const Vec3& to, const Vec4& fromColor, const Vec4& toColor, float width,
                    const ViewProjection& view);

    StreamedTriangles<Vertex> _triangles;
};

} // namespace engine
