#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/MeshData.h"

namespace engine {

// The meshes content names in MeshRenderer::mesh, all in object space with +y up:
//   quad      1 x 1 in XZ, facing +y
//   box       unit cube, centred
//   sphere    diameter 1, centred
//   cylinder  diameter 1, height 1, centred
//   capsule   diameter 1, height 2 end to end, centred
//   cone      base of diameter 1 at y = -0.5, apex at y = +0.5
//   disc      diameter 1, flat in XZ
//   ring      flat in XZ, outer diameter 1, inner 0.8
//   arrow     flat in XZ from z = 0 to z = 1, 0.5 wide, head toward +z
//   stretchedArrow  the arrow with its head (weight 1) following the renderer's bone
//
// Curved meshes come in three levels of detail, so that a crowd seen from above costs the software
// rasteriser a few hundred triangles per character rather than a few thousand.
enum class MeshDetail : std::uint8_t { Low, Medium, High };

class ProceduralMeshes {
public:
    // Null for a name not listed above.
    static std::optional<MeshData> Build(const std::string& name, MeshDetail detail = MeshDetail::High);
    static bool Has(const std::string& name);
    // True when the detail changes the mesh (the round ones); flat and boxy meshes have one level.
    static bool IsCurved(const std::string& name);
    // Steps around a full turn at `detail`: 8, 12 or 20.
    static int Segments(MeshDetail detail);
    static const std::vector<std::string>& Names();
};

} // namespace engine
