/*
 * Turns line renderers and debug lines into flat quads that face the camera, and draws them
 * together with the line shader. Draw empties the triangle list, has AddSegment append a quad per
 * segment, and only then touches the shader, so a frame without lines costs no GL call here.
 */
#include "engine/render/gl/LinePass.h"

#include <cstddef>

#include "engine/render/DebugDraw.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/gl/ShaderSet.h"
#include "engine/render/gl/VertexAttribute.h"

namespace engine {

namespace {

constexpr float kDebugLineWidth = 0.05f;

} // namespace

LinePass::LinePass() {
    // Attribute pointers are recorded in the bound vertex array, hence the bind before them and
    // the unbind after.
    _triangles.Bind();
    FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    FloatAttribute(1, 4, sizeof(Vertex), offsetof(Vertex, color));
    glBindVertexArray(0);
}

LinePass::~LinePass() = default;

void LinePass::AddSegment(const Vec3& from, const Vec3& to, const Vec4& fromColor, const Vec4& toColor,
                          float width, const ViewProjection& view) {
    const Vec3 along = to - from;
    // Perpendicular to both the segment and the direction from its midpoint to the eye, so the
    // quad shows its full width.
    const Vec3 side = glm::cross(along, view.position - (from + to) * 0.5f);
    const float length = glm::length(side);
    // The cross product vanishes for a segment without length or one pointing straight at the eye;
    // dividing by it would give no usable side.
    if (length < math::kLengthEpsilon) {
        return;
    }
    const Vec3 half = side / length * (width * 0.5f);
    _triangles.AddQuad({from - half, fromColor}, {from + half, fromColor}, {to + half, toColor},
                       {to - half, toColor});
}

void LinePass::Draw(const RenderRegistry& registry, const ShaderSet& shaders, const ViewProjection& view,
                    RenderStats& stats) {
    _triangles.clear();
    for (const LineRenderer* line : registry.lines()) {
        if (!line->isActiveAndEnabled() || line->positions.size() < 2) {
            continue;
        }
        const std::vector<Vec3> points = line->WorldPositions();
        const float last = static_cast<float>(points.size() - 1);
        const Vec4 start = math::ToVec4(line->startColor);
        const Vec4 end = math::ToVec4(line->endColor);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            // Colour advances by point index, not by distance: with four points the middle segment
            // runs from 1/3 to 2/3 of the gradient.
            const Vec4 c0 = glm::mix(start, end, static_cast<float>(i) / last);
            const Vec4 c1 = glm::mix(start, end, static_cast<float>(i + 1) / last);
            AddSegment(points[i], points[i + 1], c0, c1, line->width, view);
        }
    }
    if (DebugDraw::Enabled()) {
        for (const DebugLine& debug : DebugDraw::Lines()) {
            const Vec4 c = math::ToVec4(debug.color);
            AddSegment(debug.from, debug.to, c, c, kDebugLineWidth, view);
        }
    }
    if (_triangles.empty()) {
        return;
    }
    const ShaderProgram& program = shaders.Get(ShaderKind::Line);
    program.Use();
    glUniformMatrix4fv(program.Uniform("u_viewProj"), 1, GL_FALSE, &view.viewProjection[0][0]);
    _triangles.Draw(stats);
}

} // namespace engine
