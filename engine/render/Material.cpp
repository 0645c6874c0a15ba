/*
 * Holds a shader name and three separate tables of floats, ints and colours keyed by property
 * name. The getters read one table each and fall back on a default, and Describe registers the
 * tables along with a check of the shader name.
 */
#include "engine/render/Material.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/render/PropertyMapCodec.h"

namespace engine {

float Material::GetFloat(const std::string& name) const {
    const auto it = _floats.find(name);
    // A missing property and one stored as 0 look the same to the caller, and an int of the same
    // name is not consulted.
    return it != _floats.end() ? it->second : 0.0f;
}

int Material::GetInt(const std::string& name) const {
    const auto it = _ints.find(name);
    return it != _ints.end() ? it->second : 0;
}

Color Material::GetColor(const std::string& name) const {
    const auto it = _colors.find(name);
    return it != _colors.end() ? it->second : Color{};
}

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>();
    copy->setName(name() + " (Instance)");
    copy->shader = shader;
    // The tables are copied, so changes to the clone leave this material alone.
    copy->_floats = _floats;
    copy->_ints = _ints;
    copy->_colors = _colors;
    return copy;
}

bool Material::IsKnownShader(const std::string& name) {
    // A new shader name has to be added here and in the message in Describe.
    return name.empty() || name == "lit" || name == "unlit" || name == "ground";
}

void Material::Describe(TypeBuilder& t) {
    t.Field("shader", &Material::shader);
    t.Field("floats", &Material::_floats);
    t.Field("ints", &Material::_ints);
    t.Field("colors", &Material::_colors);
    t.Validate([](Object& self, FieldLoader& loader) {
        const auto& material = static_cast<const Material&>(self);
        if (!IsKnownShader(material.shader)) {
            FieldPath path(loader, "shader");
            loader.Fail("unknown shader \"" + material.shader + "\" (expected lit, unlit or ground)");
        }
    });
}

} // namespace engine
