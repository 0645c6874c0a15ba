#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/render/RenderStats.h"
#include "engine/render/ViewProjection.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/MeshInstance.h"
#include "engine/render/gl/ShaderLibrary.h"

namespace engine {

class GpuMesh;
class MeshCache;
class MeshRenderer;
class RenderRegistry;
class ShaderSet;

// The mesh renderers of a frame in view, drawn instanced: one call per (mesh, detail, shader) among the
// opaque ones, one for all contact shadows, and back-to-front runs of the blended ones. Every renderer whose
// mesh is "capsule" casts a soft contact shadow on the ground (y = 0.01), which is what the characters are
// made of.
class MeshPass {
public:
    explicit MeshPass(MeshCache& meshes);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // Gathers and uploads this frame's instances; round meshes get the detail their size on a
    // target `targetHeight` pixels tall calls for.
    void Collect(const RenderRegistry& registry, const ViewProjection& view, int targetHeight);
    void DrawOpaque(const ShaderSet& shaders, const ViewProjection& view, RenderStats& stats) const;
    void DrawShadows(const ShaderSet& shaders, const ViewProjection& view, RenderStats& stats) const;
    void DrawBlended(const ShaderSet& shaders, const ViewProjection& view, RenderStats& stats) const;
    // Materials whose depth test is "always" (world-space interface), blended over everything drawn.
    void DrawOverlay(const ShaderSet& shaders, const ViewProjection& view, RenderStats& stats) const;

private:
    struct Batch {
        const GpuMesh* mesh;
        ShaderKind shader;
        std::size_t first;
        int count;
    };
    struct Blended {
        float depth;
        const GpuMesh* mesh;
        ShaderKind shader;
        MeshInstance instance;
    };
    using Key = std::pair<const GpuMesh*, ShaderKind>;

    void Add(const MeshRenderer& renderer, const ViewProjection& view, int targetHeight);
    void AddShadow(const MeshRenderer& renderer, const ViewProjection& view);
    // Sorts back to front and appends runs of one mesh and shader to `batches` and the upload.
    void AppendRuns(std::vector<Blended>& instances, std::vector<Batch>& batches);
    void Draw(const std::vector<Batch>& batches, const ShaderSet& shaders, const ViewProjection& view,
              RenderStats& stats) const;

    MeshCache& _meshes;
    const GpuMesh* _disc = nullptr;
    GlBuffer _buffer;
    std::map<Key, std::vector<MeshInstance>> _opaqueByKey; // vectors kept between frames
    std::vector<MeshInstance> _shadowInstances;
    std::vector<Blended> _blendedInstances;
    std::vector<Blended> _overlayInstances;
    std::vector<MeshInstance> _upload;
    std::vector<Batch> _opaque;
    std::vector<Batch> _shadows;
    std::vector<Batch> _blended;
    std::vector<Batch> _overlay;
};

} // namespace engine
