#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/math/Math.h"

namespace engine {

class TypeBuilder;

// Surface settings handed to the shaders: a shader name and named float, int and colour
// properties ("_Tint", "_Progress"). Shared between renderers as an asset; a renderer that needs
// its own tint takes a copy (MeshRenderer::material).
// Shaders: "lit" (the default when empty), "unlit" (flat colour, alpha blended) and "ground" (lit
// with a faint grid). Authored as {"shader": ..., "floats": {...}, "ints": {...}, "colors": {...}}.
class Material : public Asset {
public:
    // The integer property that sets a material's depth test, numbered as comparisons usually are
    // (1 never ... 4 less or equal ... 8 always). With "always" the renderer draws it over the scene.
    static constexpr const char* kDepthTestProperty = "_ZTest";
    static constexpr int kDepthAlways = 8;

    std::string shader;

    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    void SetInt(const std::string& name, int value) { _ints[name] = value; }
    void SetColor(const std::string& name, const Color& value) { _colors[name] = value; }
    // Unset properties read as 0, 0 and white, as the shaders' defaults.
    float GetFloat(const std::string& name) const;
    int GetInt(const std::string& name) const;
    Color GetColor(const std::string& name) const;
    bool HasFloat(const std::string& name) const { return _floats.contains(name); }
    bool HasInt(const std::string& name) const { return _ints.contains(name); }
    bool HasColor(const std::string& name) const { return _colors.contains(name); }

    // Same shader and properties, named "<name> (Instance)"; not entered in any registry.
    std::unique_ptr<Material> Clone() const;

    // "lit", "unlit", "ground", or empty for "lit".
    static bool IsKnownShader(const std::string& name);

    static void Describe(TypeBuilder& t);

private:
    std::map<std::string, float> _floats;
    std::map<std::string, int> _ints;
    std::map<std::string, Color> _colors;
};

} // namespace engine
