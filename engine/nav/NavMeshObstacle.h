#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class TypeBuilder;

// A solid box that the level's NavMeshSurface carves out of the floor when it builds the mesh. The
// object's position, rotation and scale apply; moving the box later does not change a built mesh.
class NavMeshObstacle : public Component {
public:
    Vec3 size{1.0f};   // local
    Vec3 center{0.0f}; // local

    // World corners; corner i is on the +x side when bit 0 of i is set, +y for bit 1, +z for bit 2.
    std::array<Vec3, 8> WorldCorners() const;

    static void Describe(TypeBuilder& t);
};

} // namespace engine
