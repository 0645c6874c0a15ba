#pragma once

#include <memory>
#include <string>

#include "engine/render/gl/Gl.h"

namespace engine {

// A linked GL program; needs a current context for its whole life.
class ShaderProgram {
public:
    // Null with `error` holding the compiler's or linker's log.
    static std::unique_ptr<ShaderProgram> Compile(const std::string& vertex, const std::string& fragment,
                                                  std::string& error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(_id); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }
    GLuint id() const { return _id; }

private:
    explicit ShaderProgram(GLuint id) : _id(id) {}
    GLuint _id = 0;
};

} // namespace engine
