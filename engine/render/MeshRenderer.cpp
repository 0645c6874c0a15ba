/*
 * Gives a renderer its private material copy on demand, keeps it in the world's RenderRegistry
 * between enable and disable, and checks its mesh name at load.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Material* MeshRenderer::material() {
    // Cloned once, so later calls return the same copy with its edits; a missing shared material
    // yields a blank one instead of null.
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
    t.Validate([](Object& self, FieldLoader& loader) {
        const std::string& name = static_cast<const MeshRenderer&>(self).mesh;
        // An empty name passes because it means nothing is drawn.
        if (name.empty() || ProceduralMeshes::Has(name)) {
            return;
        }
        std::string known;
        for (const std::string& each : ProceduralMeshes::Names()) {
            known += (known.empty() ? "" : ", ") + each;
        }
        // The path entry has to be in scope when Fail runs, so that the error points at the mesh
        // field.
        FieldPath path(loader, "mesh");
        loader.Fail("unknown mesh \"" + name + "\" (expected one of " + known + ")");
    });
}

} // namespace engine
