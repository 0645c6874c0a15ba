#pragma once

#include <array>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

// World-space input of one build, as triangle lists (three corners per triangle).
struct NavMeshGeometry {
    // Walkable where flat enough (see NavMeshSettings::agentMaxSlope), whichever way it winds.
    std::vector<Vec3> floor;
    // Solid boxes, as from AddBox: never walkable, they carve the floor under and around them.
    std::vector<std::array<Vec3, 8>> obstacles;

    // A floor rectangle from its corners, in order around it.
    void AddFloor(const std::array<Vec3, 4>& corners);
    // A solid box from its corners: corner i lies on the +x side when bit 0 of i is set, +y for bit 1,
    // +z for bit 2.
    void AddBox(const std::array<Vec3, 8>& corners);
};

// Runs Recast over a level's geometry and packs the result as one Detour tile.
class NavMeshBuilder {
public:
    // The tile data, or empty with the reason logged (bad settings, no floor, nothing walkable left).
    static std::vector<unsigned char> Build(const NavMeshSettings& settings, const NavMeshGeometry& geometry);
};

} // namespace engine
