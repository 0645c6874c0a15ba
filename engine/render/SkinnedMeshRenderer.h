#pragma once

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

class SceneObject;
class TypeBuilder;

// A mesh bent by a joint hierarchy under `rootBone`; moving a joint reshapes the mesh.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    Ref<SceneObject> rootBone;

    static void Describe(TypeBuilder& t);
};

} // namespace engine
