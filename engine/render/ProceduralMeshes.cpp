/*
 * Builds meshes from code by name. A name is looked up in one table, whose entry runs a shape
 * function with the segment count of the requested detail; the shape function then appends bands,
 * sides, fans or quads to an empty MeshData. Each helper reads the vertex count before adding
 * anything and offsets its indices by it, which is what lets several pieces share one mesh. The
 * table also answers the name and curvature queries, so a new shape needs only an entry there.
 */
#include "engine/render/ProceduralMeshes.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

// A point on the unit circle in XZ at fraction `t` of a turn.
Vec3 Around(float t) {
    // The turn starts at +z and goes toward +x: t = 0 gives (0, 0, 1) and t = 0.25 gives (1, 0,
    // 0).
    const float a = t * 2.0f * kPi;
    return Vec3(std::sin(a), 0.0f, std::cos(a));
}

// A flat ring between two radii at height y, facing `normal` (+y or -y).
void AddAnnulus(MeshData& m, int segments, float inner, float outer, float y, const Vec3& normal) {
    const auto base = m.vertexCount();
    // Runs one step past the last segment: the seam is stored twice, once with u = 0 and once with
    // u = 1, so the texture does not run backwards across the final segment. With 8 segments that
    // makes 9 pairs, or 18 vertices.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const Vec3 dir = Around(t);
        m.AddVertex(dir * inner + Vec3(0, y, 0), normal, Vec2(t, 0.0f));
        m.AddVertex(dir * outer + Vec3(0, y, 0), normal, Vec2(t, 1.0f));
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        // Vertices alternate inner, outer, so a and a + 1 are this step's pair and a + 2 and a + 3
        // the next one's.
        const std::uint32_t a = base + i * 2;
        m.AddTriangle(a, a + 1, a + 3);
        m.AddTriangle(a, a + 3, a + 2);
    }
}

// A filled disc: one centre vertex followed by segments + 1 rim vertices. With 8 segments the rim
// is centre + 1 to centre + 9, and the last triangle (i = 7) uses centre + 8 and centre + 9.
void AddFan(MeshData& m, int segments, float radius, float y, const Vec3& normal) {
    const auto centre = m.vertexCount();
    m.AddVertex(Vec3(0, y, 0), normal, Vec2(0.5f));
    for (int i = 0; i <= segments; ++i) {
        const Vec3 dir = Around(static_cast<float>(i) / static_cast<float>(segments));
        // The texture is laid flat over the disc: direction components from -1 to 1 become
        // coordinates from 0 to 1, with the centre at 0.5.
        m.AddVertex(dir * radius + Vec3(0, y, 0), normal, Vec2(dir.x, dir.z) * 0.5f + 0.5f);
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        m.AddTriangle(centre, centre + 1 + i, centre + 2 + i);
    }
}

// Rows of latitude from `fromLat` to `toLat` (radians, -pi/2 at the bottom) on a sphere of
// `radius` whose centre sits at height `yOffset`.
void AddSphereBand(MeshData& m, int segments, float radius, float yOffset, float fromLat, float toLat,
                   int rows) {
    const auto base = m.vertexCount();
    for (int r = 0; r <= rows; ++r) {
        // The division requires rows to be at least 1; callers derive it from the segment count,
        // whose smallest value, 8, still gives a capsule cap 2 rows.
        const float lat = fromLat + (toLat - fromLat) * static_cast<float>(r) / static_cast<float>(rows);
        for (int i = 0; i <= segments; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(segments);
            // At -pi/2 and pi/2 the cosine is practically zero, so the whole row gathers at the
            // pole; at 0 the normal is horizontal.
            const Vec3 normal = Around(t) * std::cos(lat) + kUp * std::sin(lat);
            m.AddVertex(normal * radius + Vec3(0, yOffset, 0), normal, Vec2(t, static_cast<float>(r) / rows));
        }
    }
    // A row holds one vertex more than there are segments, because of the doubled seam: 9 for 8
    // segments. Adding stride to an index therefore moves one row up at the same angle.
    const auto stride = static_cast<std::uint32_t>(segments) + 1;
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rows); ++r) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            const std::uint32_t a = base + r * stride + i;
            m.AddTriangle(a, a + stride, a + stride + 1);
            m.AddTriangle(a, a + stride + 1, a + 1);
        }
    }
}

// The side of a cylinder or cone from (bottomRadius, bottomY) to (topRadius, topY).
void AddSide(MeshData& m, int segments, float bottomRadius, float bottomY, float topRadius, float topY) {
    const auto base = m.vertexCount();
    // Tilts the normal by how fast the radius shrinks with height. Equal radii give 0, a
    // horizontal normal; the cone goes from 0.5 to 0 over a height of 1, which gives 0.5. topY
    // must differ from bottomY.
    const float slope = (bottomRadius - topRadius) / (topY - bottomY);
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const Vec3 dir = Around(t);
        const Vec3 normal = glm::normalize(dir + kUp * slope);
        m.AddVertex(dir * bottomRadius + Vec3(0, bottomY, 0), normal, Vec2(t, 0.0f));
        // At a cone's tip these vertices share one position but keep separate normals, so shading
        // still varies around the apex.
        m.AddVertex(dir * topRadius + Vec3(0, topY, 0), normal, Vec2(t, 1.0f));
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        const std::uint32_t a = base + i * 2;
        m.AddTriangle(a, a + 2, a + 3);
        // When topRadius is 0, a + 1 and a + 3 coincide and this triangle has no area.
        m.AddTriangle(a, a + 3, a + 1);
    }
}

// The y of min and max is the z coordinate in the mesh. weightNear goes to the edge at min.y and
// weightFar to the edge at max.y.
void AddFlatQuad(MeshData& m, Vec2 min, Vec2 max, float weightNear = 0.0f, float weightFar = 0.0f) {
    const auto base = m.vertexCount();
    m.AddVertex(Vec3(min.x, 0, min.y), kUp, Vec2(0, 0), weightNear);
    m.AddVertex(Vec3(max.x, 0, min.y), kUp, Vec2(1, 0), weightNear);
    m.AddVertex(Vec3(max.x, 0, max.y), kUp, Vec2(1, 1), weightFar);
    m.AddVertex(Vec3(min.x, 0, max.y), kUp, Vec2(0, 1), weightFar);
    m.AddTriangle(base, base + 2, base + 1);
    m.AddTriangle(base, base + 3, base + 2);
}

MeshData Quad() {
    MeshData m;
    AddFlatQuad(m, Vec2(-0.5f), Vec2(0.5f));
    return m;
}

MeshData Box() {
    MeshData m;
    // Faces do not share corners, since each needs its own flat normal: 6 faces of 4 vertices make
    // 24 vertices and 12 triangles.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n(0.0f);
            n[axis] = sign;
            Vec3 u(0.0f);
            // The remainder picks the two axes lying in the face: for axis 2 (z), u is x and v is
            // y.
            u[(axis + 1) % 3] = 1.0f;
            Vec3 v(0.0f);
            v[(axis + 2) % 3] = 1.0f;
            const auto base = m.vertexCount();
            const Vec3 c = n * 0.5f;
            m.AddVertex(c - u * 0.5f - v * 0.5f, n, Vec2(0, 0));
            m.AddVertex(c + u * 0.5f - v * 0.5f, n, Vec2(1, 0));
            m.AddVertex(c + u * 0.5f + v * 0.5f, n, Vec2(1, 1));
            m.AddVertex(c - u * 0.5f + v * 0.5f, n, Vec2(0, 1));
            m.AddTriangle(base, base + 1, base + 2);
            m.AddTriangle(base, base + 2, base + 3);
        }
    }
    return m;
}

MeshData Sphere(int segments) {
    MeshData m;
    // Half as many rows as segments, as latitude covers half a turn: 20 segments give 10 rows and
    // 400 triangles.
    AddSphereBand(m, segments, 0.5f, 0.0f, -kPi / 2, kPi / 2, segments / 2);
    return m;
}

MeshData Cylinder(int segments) {
    MeshData m;
    AddSide(m, segments, 0.5f, -0.5f, 0.5f, 0.5f);
    AddFan(m, segments, 0.5f, 0.5f, kUp);
    AddFan(m, segments, 0.5f, -0.5f, -kUp);
    return m;
}

MeshData Capsule(int segments) {
    MeshData m;
    // The half spheres are centred at y = -0.5 and 0.5, so with radius 0.5 they reach -1 and 1.
    // Their equators meet the side's rims with the same horizontal normals, which hides the
    // joints.
    AddSphereBand(m, segments, 0.5f, -0.5f, -kPi / 2, 0.0f, segments / 4);
    AddSide(m, segments, 0.5f, -0.5f, 0.5f, 0.5f);
    AddSphereBand(m, segments, 0.5f, 0.5f, 0.0f, kPi / 2, segments / 4);
    return m;
}

MeshData Cone(int segments) {
    MeshData m;
    AddSide(m, segments, 0.5f, -0.5f, 0.0f, 0.5f);
    AddFan(m, segments, 0.5f, -0.5f, -kUp);
    return m;
}

MeshData Disc(int segments) {
    MeshData m;
    AddFan(m, segments, 0.5f, 0.0f, kUp);
    return m;
}

MeshData Ring(int segments) {
    MeshData m;
    AddAnnulus(m, segments, 0.4f, 0.5f, 0.0f, kUp);
    return m;
}

// Shaft to z = 0.6, head to the tip at z = 1. With `follows` the head and the shaft's far end
// carry weight 1, so moving them stretches the shaft.
MeshData Arrow(bool follows) {
    constexpr float kShaftHalfWidth = 0.1f;
    constexpr float kHeadStart = 0.6f;
    const float w = follows ? 1.0f : 0.0f;
    MeshData m;
    AddFlatQuad(m, Vec2(-kShaftHalfWidth, 0.0f), Vec2(kShaftHalfWidth, kHeadStart), 0.0f, w);
    const auto base = m.vertexCount();
    // The head's back edge lies on the shaft's far edge and carries the same weight, so the two
    // stay together when the bone moves.
    m.AddVertex(Vec3(-0.25f, 0, kHeadStart), kUp, Vec2(0, 0), w);
    m.AddVertex(Vec3(0.25f, 0, kHeadStart), kUp, Vec2(1, 0), w);
    m.AddVertex(Vec3(0.0f, 0, 1.0f), kUp, Vec2(0.5f, 1), w);
    m.AddTriangle(base, base + 2, base + 1);
    return m;
}

// A table entry; `curved` tells whether `build` makes use of the segment count.
struct Builder {
    std::function<MeshData(int segments)> build;
    bool curved;
};

const std::map<std::string, Builder>& Builders() {
    // Created on the first call and kept from then on, so lookups do not depend on the order in
    // which static objects are initialised.
    static const std::map<std::string, Builder> builders{
        {"quad", {[](int) { return Quad(); }, false}},
        {"box", {[](int) { return Box(); }, false}},
        {"sphere", {Sphere, true}},
        {"cylinder", {Cylinder, true}},
        {"capsule", {Capsule, true}},
        {"cone", {Cone, true}},
        {"disc", {Disc, true}},
        {"ring", {Ring, true}},
        {"arrow", {[](int) { return Arrow(false); }, false}},
        {"stretchedArrow", {[](int) { return Arrow(true); }, false}},
    };
    return builders;
}

} // namespace

int ProceduralMeshes::Segments(MeshDetail detail) {
    switch (detail) {
    case MeshDetail::Low:
        return 8;
    case MeshDetail::Medium:
        return 12;
    case MeshDetail::High:
        // High leaves the switch to share the final return, which also covers a value outside the
        // enumeration. All three counts divide by 4, as the capsule's rows need.
        break;
    }
    return 20;
}

std::optional<MeshData> ProceduralMeshes::Build(const std::string& name, MeshDetail detail) {
    const auto it = Builders().find(name);
    if (it == Builders().end()) {
        return std::nullopt;
    }
    // The mesh is generated anew on every call and belongs to the caller.
    return it->second.build(Segments(detail));
}

bool ProceduralMeshes::Has(const std::string& name) {
    return Builders().contains(name);
}

bool ProceduralMeshes::IsCurved(const std::string& name) {
    const auto it = Builders().find(name);
    // An unknown name reads as not curved.
    return it != Builders().end() && it->second.curved;
}

const std::vector<std::string>& ProceduralMeshes::Names() {
    // Copied once from the table, in the map's sorted order, so "arrow" comes first.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, builder] : Builders()) {
            all.push_back(name);
        }
        return all;
    }();
    return names;
}

} // namespace engine
