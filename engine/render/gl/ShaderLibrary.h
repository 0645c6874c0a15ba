#pragma once

#include <cstdint>
#include <string>

#include "engine/render/gl/ShaderDialect.h"

namespace engine {

// Every program the renderer draws with. The first three are the material shaders.
enum class ShaderKind : std::uint8_t { Lit, Unlit, Ground, Blob, Particle, Line, Overlay, Count };

struct ShaderText {
    std::string vertex;
    std::string fragment;
};

class ShaderLibrary {
public:
    // Full sources, preamble included, ready to compile.
    static ShaderText Compose(ShaderKind kind, ShaderDialect dialect);
    static const char* Name(ShaderKind kind);
    // The material shader a Material::shader names; "lit" for empty or unknown names.
    static ShaderKind FromMaterialName(const std::string& name);
};

} // namespace engine
