#pragma once

#include <cstddef>

#include "engine/render/gl/Gl.h"

namespace engine {

// Points attribute `index` of the bound vertex array at `components` floats, `offset` bytes into
// each `stride`-byte record of the bound array buffer; per instance instead of per vertex when
// asked.
inline void FloatAttribute(GLuint index, GLint components, std::size_t stride, std::size_t offset,
                           bool perInstance = false) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    if (perInstance) {
        glVertexAttribDivisor(index, 1);
    }
}

} // namespace engine
