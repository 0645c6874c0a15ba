#pragma once

#include <vector>

#include "engine/render/ParticleSource.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ViewProjection.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlObject.h"

namespace engine {

class ShaderSet;
class World;

// Every particle of every effect as soft round billboards, in one instanced call.
class ParticlePass {
public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    void Draw(const World& world, const ShaderSet& shaders, const ViewProjection& view, RenderStats& stats);
    // Draws the given sprites (the world's, or any others).
    void DrawSprites(const std::vector<ParticleSprite>& sprites, const ShaderSet& shaders,
                     const ViewProjection& view, RenderStats& stats);

private:
    struct Instance {
        Vec4 positionSize;
        Vec4 color;
    };

    GlVertexArray _vao;
    GlBuffer _corners;
    GlBuffer _instances;
    std::vector<ParticleSprite> _sprites;
    std::vector<Instance> _upload;
};

} // namespace engine
