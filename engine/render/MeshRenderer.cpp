#include "engine/render/MeshRenderer.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

Material* MeshRenderer::material() {
    if (!_instance) {
        const Material* shared = sharedMaterial.get();
        _instance = shared != nullptr ? shared->Clone() : std::make_unique<Material>();
    }
    return _instance.get();
}

void MeshRenderer::Describe(TypeBuilder& t) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("sharedMaterial", &MeshRenderer::sharedMaterial);
}

} // namespace engine
