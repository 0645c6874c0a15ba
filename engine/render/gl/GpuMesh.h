#pragma once

#include "engine/render/MeshData.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlObject.h"

namespace engine {

// A mesh uploaded once, with its vertex array set up for instanced drawing: per-vertex
// attributes 0..3 come from the mesh, per-instance attributes 4..9 from an instance buffer
// bound at draw time (see BindInstances).
class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Points the per-instance attributes at `buffer`, starting `byteOffset` into it.
    void BindInstances(GLuint buffer, std::size_t byteOffset) const;
    void DrawInstanced(int instances) const;
    GLsizei indexCount() const { return _indexCount; }

private:
    GlVertexArray _vao;
    GlBuffer _vertices;
    GlBuffer _indices;
    GLsizei _indexCount = 0;
};

} // namespace engine
