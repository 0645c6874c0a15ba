/*
 * Composes and compiles one program per shader kind in the current context's dialect, storing each
 * at the index equal to its enum value.
 */
#include "engine/render/gl/ShaderSet.h"

namespace engine {

std::unique_ptr<ShaderSet> ShaderSet::Create(std::string& error) {
    std::unique_ptr<ShaderSet> set(new ShaderSet());
    const ShaderDialect dialect = CurrentShaderDialect();
    for (std::size_t i = 0; i < set->_programs.size(); ++i) {
        const auto kind = static_cast<ShaderKind>(i);
        const ShaderText text = ShaderLibrary::Compose(kind, dialect);
        std::string log;
        set->_programs[i] = ShaderProgram::Compile(text.vertex, text.fragment, log);
        // One failure discards the whole set, which lets Get dereference without a null check.
        if (!set->_programs[i]) {
            error = std::string("shader \"") + ShaderLibrary::Name(kind) + "\": " + log;
            return nullptr;
        }
    }
    return set;
}

} // namespace engine
