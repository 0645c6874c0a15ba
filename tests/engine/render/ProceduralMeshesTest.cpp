// The meshes content names: well formed, the documented size, and cheaper at lower detail.
#include "engine/render/ProceduralMeshes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace {

using engine::MeshData;
using engine::MeshDetail;
using engine::ProceduralMeshes;
using engine::Vec3;

// Starts inside out, with min above max, so the first point replaces both corners.
struct Bounds {
    Vec3 min{1e9f};
    Vec3 max{-1e9f};
};

// Works per axis, so the corners need not be vertices. A mesh without positions returns the
// inverted start values, which is why the caller checks the count first.
Bounds BoundsOf(const MeshData& m) {
    Bounds b;
    for (const Vec3& p : m.positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// A mesh name and the corners of the box it must fill exactly, at each level of detail.
struct MeshCase {
    const char* name;
    Vec3 min;
    Vec3 max;
};

class ProceduralMeshTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(ProceduralMeshTest, IsWellFormedAndOfItsDocumentedSize) {
    const MeshCase& c = GetParam();
    for (MeshDetail detail : {MeshDetail::Low, MeshDetail::Medium, MeshDetail::High}) {
        const auto mesh = ProceduralMeshes::Build(c.name, detail);
        // Fatal, since the optional is dereferenced from here on.
        ASSERT_TRUE(mesh.has_value());
        const std::size_t n = mesh->positions.size();
        ASSERT_GT(n, 0u);
        // Normals, uvs and weights run parallel to the positions, one entry per vertex.
        EXPECT_EQ(mesh->normals.size(), n);
        EXPECT_EQ(mesh->uvs.size(), n);
        EXPECT_EQ(mesh->weights.size(), n);
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        // With n vertices the highest valid index is n - 1; a larger one would read past the
        // vertex data when drawn.
        EXPECT_TRUE(std::all_of(mesh->indices.begin(), mesh->indices.end(), [n](auto i) { return i < n; }));
        for (const Vec3& normal : mesh->normals) {
            ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);
        }
        const Bounds b = BoundsOf(*mesh);
        for (int axis = 0; axis < 3; ++axis) {
            // Lower detail must not shrink a mesh. A circle of radius 0.5 with 6 even vertices
            // starting on the x axis reaches only 0.5 * sin(60°) = 0.433 along z and would fail,
            // while a count divisible by four reaches the full radius on both axes.
            EXPECT_NEAR(b.min[axis], c.min[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(b.max[axis], c.max[axis], 1e-4f) << "axis " << axis;
        }
    }
}

TEST_P(ProceduralMeshTest, RoundMeshesTakeFewerTrianglesAtLowerDetail) {
    const std::string name = GetParam().name;
    // Dereferences without a check, so it relies on names that build, as the cases listed below
    // must.
    const auto triangles = [&](MeshDetail d) { return ProceduralMeshes::Build(name, d)->indices.size() / 3; };
    // IsCurved() picks the expectation, so a wrong answer from it fails too: a round mesh reported
    // as flat would break the equality in the other branch.
    if (ProceduralMeshes::IsCurved(name)) {
        EXPECT_LT(triangles(MeshDetail::Low), triangles(MeshDetail::Medium));
        EXPECT_LT(triangles(MeshDetail::Medium), triangles(MeshDetail::High));
    } else {
        EXPECT_EQ(triangles(MeshDetail::Low), triangles(MeshDetail::High));
    }
}

// Quad, disc and ring lie flat at y = 0, the capsule is 2 tall, and both arrows run from z = 0 to
// z = 1.
INSTANTIATE_TEST_SUITE_P(Named, ProceduralMeshTest,
                         ::testing::Values(MeshCase{"quad", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
                                           MeshCase{"box", Vec3(-0.5f), Vec3(0.5f)},
                                           MeshCase{"sphere", Vec3(-0.5f), Vec3(0.5f)},
                                           MeshCase{"cylinder", Vec3(-0.5f), Vec3(0.5f)},
                                           MeshCase{"capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                                           MeshCase{"cone", Vec3(-0.5f), Vec3(0.5f)},
                                           MeshCase{"disc", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
                                           MeshCase{"ring", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
                                           MeshCase{"arrow", {-0.25f, 0, 0}, {0.25f, 0, 1}},
                                           MeshCase{"stretchedArrow", {-0.25f, 0, 0}, {0.25f, 0, 1}}),
                         [](const ::testing::TestParamInfo<MeshCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(ProceduralMeshesTest, EveryNameIsCoveredAndUnknownNamesBuildNothing) {
    // Compares the count only, so a new mesh needs both a case in the list above and a higher
    // number here.
    EXPECT_EQ(ProceduralMeshes::Names().size(), 10u) << "a new mesh wants a case above";
    EXPECT_FALSE(ProceduralMeshes::Build("teapot").has_value());
    EXPECT_FALSE(ProceduralMeshes::IsCurved("teapot"));
}

// Weights say how far a vertex follows the bone: 0 at the tail (z = 0) and 1 beyond it, with
// nothing in between, so moving the bone lengthens the shaft and leaves the head's shape alone.
TEST(ProceduralMeshesTest, OnlyTheStretchedArrowsHeadFollowsTheBone) {
    const auto stretched = ProceduralMeshes::Build("stretchedArrow");
    const auto plain = ProceduralMeshes::Build("arrow");
    for (std::size_t i = 0; i < stretched->positions.size(); ++i) {
        // The tail stays, everything from the shaft's far end on moves.
        EXPECT_EQ(stretched->weights[i], stretched->positions[i].z > 0.0f ? 1.0f : 0.0f) << "vertex " << i;
    }
    // The plain arrow has the same bounds but must ignore the bone altogether.
    EXPECT_TRUE(std::all_of(plain->weights.begin(), plain->weights.end(), [](float w) { return w == 0.0f; }));
}

} // namespace
