#pragma once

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
class ProceduralMeshes {
public:
    static std::optional<MeshData> Build(const std::string& name);
    static const std::vector<std::string>& Names();
};

} // namespace engine
