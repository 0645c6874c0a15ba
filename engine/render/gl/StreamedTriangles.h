#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderStats.h"
#include "engine/render/gl/BlendedDrawing.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlObject.h"

namespace engine {

// Triangles built again every frame and drawn, blended, in one call: the vertex list, the buffer
// it streams into and the vertex array that reads it. The owner points the array's attributes at
// `Vertex` once, between Bind() and glBindVertexArray(0).
template <class Vertex> class StreamedTriangles {
public:
    void Bind() const {
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    }

    bool empty() const { return _vertices.empty(); }
    void clear() { _vertices.clear(); }
    // Two triangles, a-b-c and a-c-d.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
        _vertices.insert(_vertices.end(), {a, b, c, a, c, d});
    }

    // Streams the list and draws it with the program in use, counted as one call.
    void Draw(RenderStats& stats) const {
        const BlendedDrawing blended;
        Bind();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                     _vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
        glBindVertexArray(0);
        stats.Count(1, 1, static_cast<std::int64_t>(_vertices.size() / 3));
    }

private:
    GlVertexArray _vao;
    GlBuffer _buffer;
    std::vector<Vertex> _vertices;
};

} // namespace engine
