/*
 * Packs a mesh into one interleaved vertex buffer and records its layout in a vertex array, then
 * draws it many times over from an instance buffer it doesn't own. BindInstances has to come
 * before DrawInstanced, because it leaves the vertex array bound for the draw.
 */
#include "engine/render/gl/GpuMesh.h"

#include <vector>

#include "engine/render/gl/MeshInstance.h"
#include "engine/render/gl/VertexAttribute.h"

namespace engine {

namespace {

constexpr GLsizei kVertexFloats = 9; // position 3, normal 3, uv 2, weight 1
constexpr GLuint kFirstInstanceAttribute = 4;

// Walks by position, so normals, uvs and weights must hold at least as many entries as positions.
std::vector<float> Interleave(const MeshData& data) {
    std::vector<float> out;
    out.reserve(data.positions.size() * kVertexFloats);
    for (std::size_t i = 0; i < data.positions.size(); ++i) {
        const Vec3& p = data.positions[i];
        const Vec3& n = data.normals[i];
        const Vec2& uv = data.uvs[i];
        out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, data.weights[i]});
    }
    return out;
}

} // namespace

GpuMesh::GpuMesh(const MeshData& data) : _indexCount(static_cast<GLsizei>(data.indices.size())) {
    const std::vector<float> vertices = Interleave(data);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // The vertex array remembers its index buffer, so this binding has to happen while _vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);

    const GLsizei stride = kVertexFloats * sizeof(float);
    const GLint sizes[] = {3, 3, 2, 1};
    std::size_t offset = 0;
    // Offsets come out as 0, 12, 24 and 32 bytes, within a stride of 36.
    for (GLuint a = 0; a < 4; ++a) {
        FloatAttribute(a, sizes[a], stride, offset);
        offset += static_cast<std::size_t>(sizes[a]) * sizeof(float);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() = default;

void GpuMesh::BindInstances(GLuint buffer, std::size_t byteOffset) const {
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr GLsizei stride = sizeof(MeshInstance);
    // Six Vec4 slots cover a MeshInstance: the four matrix columns, then tint, then params.
    // Changing that struct means changing this loop.
    for (GLuint i = 0; i < 6; ++i) {
        FloatAttribute(kFirstInstanceAttribute + i, 4, stride, byteOffset + i * sizeof(Vec4), true);
    }
}

void GpuMesh::DrawInstanced(int instances) const {
    // With an index buffer bound, the null pointer means byte 0 of that buffer.
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, instances);
}

} // namespace engine
