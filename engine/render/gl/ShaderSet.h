#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/render/gl/ShaderLibrary.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine {

// Every program of the renderer, compiled for the current context's dialect.
class ShaderSet {
public:
    // Null with `error` naming the shader that failed and the compiler's log.
    static std::unique_ptr<ShaderSet> Create(std::string& error);

    const ShaderProgram& Get(ShaderKind kind) const { return *_programs[static_cast<std::size_t>(kind)]; }

private:
    ShaderSet() = default;
    std::array<std::unique_ptr<ShaderProgram>, static_cast<std::size_t>(ShaderKind::Count)> _programs;
};

} // namespace engine
