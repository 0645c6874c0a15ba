#include "engine/render/MeshRenderer.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Material* MeshRenderer::material() {
    if (!_instance) {
        const Material* shared = sharedMaterial.get();
        _instance = shared != nullptr ? shared->Clone() : std::make_unique<Material>();
    }
    return _instance.get();
}

void MeshRenderer::OnEnable() {
    gameObject().world().GetService<RenderRegistry>().Add<MeshRenderer>(this);
}

void MeshRenderer::OnDisable() {
    gameObject().world().GetService<RenderRegistry>().Remove<MeshRenderer>(this);
}

void MeshRenderer::Describe(TypeBuilder& t) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("sharedMaterial", &MeshRenderer::sharedMaterial);
}

} // namespace engine
