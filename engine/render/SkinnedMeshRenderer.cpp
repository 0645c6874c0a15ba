/*
 * Extends MeshRenderer's described fields and mesh name check with the root bone.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/registry/TypeBuilder.h"

namespace engine {

void SkinnedMeshRenderer::Describe(TypeBuilder& t) {
    MeshRenderer::Describe(t);
    t.Field("rootBone", &SkinnedMeshRenderer::rootBone);
}

} // namespace engine
