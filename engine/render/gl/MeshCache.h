#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/ProceduralMeshes.h"
#include "engine/render/gl/GpuMesh.h"

namespace engine {

// Procedural meshes by name and detail, built and uploaded on first use. An unknown name is
// reported once and draws nothing. Meshes with one level share it across every detail asked for.
class MeshCache {
public:
    const GpuMesh* Find(const std::string& name, MeshDetail detail = MeshDetail::High);

private:
    std::map<std::pair<std::string, MeshDetail>, std::unique_ptr<GpuMesh>> _meshes; // null: unknown name
};

} // namespace engine
