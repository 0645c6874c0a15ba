#include "engine/render/gl/MeshCache.h"

#include "engine/core/Log.h"
#include "engine/render/ProceduralMeshes.h"

namespace engine {

const GpuMesh* MeshCache::Find(const std::string& name) {
    if (const auto it = _meshes.find(name); it != _meshes.end()) {
        return it->second.get();
    }
    const auto data = ProceduralMeshes::Build(name);
    if (!data) {
        Log::Warning("renderer: no mesh named \"" + name + "\"; drawing nothing for it");
    }
    auto& slot = _meshes[name];
    slot = data ? std::make_unique<GpuMesh>(*data) : nullptr;
    return slot.get();
}

} // namespace engine
