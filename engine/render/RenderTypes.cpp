/*
 * Enters the camera, material, renderer and text classes in the one shared TypeRegistry, pairing
 * each C++ type with the string that content uses for it.
 */
#include "engine/render/RenderTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void RegisterRenderTypes() {
    // The strings are independent of the class names: renaming a class leaves content valid, while
    // changing a string breaks content that uses it.
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<Camera>("Camera");
    r.Register<FollowCamera>("FollowCamera");
    r.Register<VirtualCamera>("VirtualCamera");
    r.Register<CameraBrain>("CameraBrain");
    r.Register<Material>("Material");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    r.Register<TextMesh>("TextMesh");
    r.Register<LineRenderer>("LineRenderer");
}

} // namespace engine
