/*
 * Asks the GL layer which kind of context is current and returns the matching opening lines, since
 * #version must come first in a shader.
 */
#include "engine/render/gl/ShaderDialect.h"

#include "engine/render/gl/Gl.h"

namespace engine {

std::string ShaderPreamble(ShaderDialect dialect) {
    if (dialect == ShaderDialect::Es300) {
        return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
    }
    return "#version 330 core\n";
}

ShaderDialect CurrentShaderDialect() {
    return gl::IsDesktopContext() ? ShaderDialect::Core330 : ShaderDialect::Es300;
}

} // namespace engine
