#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Our GLSL is written once in the subset both targets accept; only the first lines differ.
enum class ShaderDialect : std::uint8_t { Core330, Es300 };

// The version line and default precision for `dialect`.
std::string ShaderPreamble(ShaderDialect dialect);
// The dialect of the GL context current on this thread.
ShaderDialect CurrentShaderDialect();

} // namespace engine
