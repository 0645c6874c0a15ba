#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

class TypeBuilder;

// Draws one mesh of its object with a material. Headless it only holds the data the renderer
// will read: which mesh, the shared material, and this renderer's own copy once asked for.
class MeshRenderer : public Component {
public:
    // A procedural mesh by name ("arrow", "ring", "sphere" ...; see ProceduralMeshes); empty draws
    // nothing, an unknown name is refused at load.
    std::string mesh;
    Ref<Material> sharedMaterial;

    // This renderer's own copy of the shared material, made on first use, so that changing it
    // touches no other renderer. From then on it is what the renderer draws with.
    Material* material();
    // The material drawn with: the own copy when there is one, otherwise the shared one.
    Material* currentMaterial() const { return _instance ? _instance.get() : sharedMaterial.get(); }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder& t);

private:
    std::unique_ptr<Material> _instance;
};

} // namespace engine
