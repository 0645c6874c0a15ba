#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// A triangle mesh on the CPU side, before upload. `weights` says how much a vertex follows the
// renderer's bone (0 for rigid meshes).
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<float> weights;
    std::vector<std::uint32_t> indices;

    std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(positions.size()); }

    void AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv, float weight = 0.0f) {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        weights.push_back(weight);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
};

} // namespace engine
