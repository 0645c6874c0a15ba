/*
 * Looks a mesh up by name and detail, building and uploading it on a miss. Entries are never
 * erased, so a returned pointer stays good for the cache's lifetime.
 */
#include "engine/render/gl/MeshCache.h"

#include "engine/core/Log.h"

namespace engine {

const GpuMesh* MeshCache::Find(const std::string& name, MeshDetail detail) {
    if (!ProceduralMeshes::IsCurved(name)) {
        detail = MeshDetail::High;
    }
    const auto key = std::make_pair(name, detail);
    if (const auto it = _meshes.find(key); it != _meshes.end()) {
        return it->second.get();
    }
    const auto data = ProceduralMeshes::Build(name, detail);
    if (!data) {
        Log::Warning("renderer: no mesh named \"" + name + "\"; drawing nothing for it");
    }
    // Null is stored too, so the next lookup of this key returns early without another build or
    // warning.
    auto& slot = _meshes[key];
    slot = data ? std::make_unique<GpuMesh>(*data) : nullptr;
    return slot.get();
}

} // namespace engine
