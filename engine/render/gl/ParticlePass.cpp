/*
 * Draws particles as camera-facing quads, all in one instanced call. Draw gathers the sprites of
 * the active effects and hands them to DrawSprites, which also accepts a list from elsewhere. One
 * fixed quad is shared by all, and a second buffer, refilled on each call, holds position, size
 * and color per sprite.
 */
#include "engine/render/gl/ParticlePass.h"

#include <cstddef>

#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/render/gl/BlendedDrawing.h"
#include "engine/render/gl/ShaderSet.h"
#include "engine/render/gl/VertexAttribute.h"

namespace engine {

ParticlePass::ParticlePass() {
    // Ordered for a triangle strip: bottom left, bottom right, top left, top right.
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    FloatAttribute(0, 2, 2 * sizeof(float), 0);
    // An attribute remembers the buffer bound when it is set, so the instance buffer is bound
    // before slots 1 and 2.
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    FloatAttribute(1, 4, sizeof(Instance), offsetof(Instance, positionSize), true);
    FloatAttribute(2, 4, sizeof(Instance), offsetof(Instance, color), true);
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() = default;

void ParticlePass::Draw(const World& world, const ShaderSet& shaders, const ViewProjection& view,
                        RenderStats& stats) {
    _sprites.clear();
    for (const ParticleEffect* effect : world.FindObjectsOfType<ParticleEffect>()) {
        if (effect->isActiveAndEnabled()) {
            AppendParticles(*effect, _sprites);
        }
    }
    DrawSprites(_sprites, shaders, view, stats);
}

void ParticlePass::DrawSprites(const std::vector<ParticleSprite>& sprites, const ShaderSet& shaders,
                               const ViewProjection& view, RenderStats& stats) {
    if (sprites.empty()) {
        return;
    }
    _upload.clear();
    for (const ParticleSprite& s : sprites) {
        _upload.push_back(Instance{Vec4(s.position, s.size), math::ToVec4(s.color)});
    }
    const ShaderProgram& program = shaders.Get(ShaderKind::Particle);
    program.Use();
    glUniformMatrix4fv(program.Uniform("u_viewProj"), 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform3fv(program.Uniform("u_cameraRight"), 1, &view.right[0]);
    glUniform3fv(program.Uniform("u_cameraUp"), 1, &view.up[0]);
    // Named so that it lives through the draw call; a temporary would be gone at the semicolon.
    const BlendedDrawing blended;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_upload.size() * sizeof(Instance)), _upload.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_upload.size()));
    glBindVertexArray(0);
    // The four-corner strip makes two triangles, so 300 sprites count as 600.
    stats.Count(1, static_cast<int>(_upload.size()), static_cast<std::int64_t>(_upload.size()) * 2);
}

} // namespace engine
