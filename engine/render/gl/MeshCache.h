#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/gl/GpuMesh.h"

namespace engine {

// Procedural meshes by name, built and uploaded on first use. An unknown name is reported once
// and draws nothing.
class MeshCache {
public:
    const GpuMesh* Find(const std::string& name);

private:
    std::unordered_map<std::string, std::unique_ptr<GpuMesh>> _meshes; // null: unknown name
};

} // namespace engine
