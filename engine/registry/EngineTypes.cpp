/*
 * Fills the shared TypeRegistry with the engine's asset, component and settings types, each under
 * its content name. ComponentSelector asks the same instance for a component's type name, so this
 * has to run before selectors are resolved; a component whose type is missing there goes by ?
 * instead. The two settings classes come last, through static Register calls of their own.
 */
#include "engine/registry/EngineTypes.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorPose.h"
#include "engine/assets/EventChannel.h"
#include "engine/assets/SharedList.h"
#include "engine/assets/SharedVariable.h"
#include "engine/content/ChannelListener.h"
#include "engine/content/TimeSettings.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StackLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewportFrame.h"

namespace engine {

namespace {
// Registers the three assets built on one value type, with names made from the prefix: int with
// "Int" gives IntEvent, IntVariable and IntConstant. Each T makes a distinct C++ type, so the
// dynamic_cast in the Ref codec refuses a FloatEvent where a field wants an IntEvent.
template <class T> void RegisterValueAssets(TypeRegistry& r, const std::string& prefix) {
    r.Register<EventChannel<T>>(prefix + "Event");
    r.Register<SharedVariable<T>>(prefix + "Variable");
    r.Register<SharedConstant<T>>(prefix + "Constant");
}
} // namespace

void RegisterEngineTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    // The channel with the template's default argument. It stands outside the helper because it
    // has no variable or constant to go with it.
    r.Register<EventChannel<>>("EventChannel");
    RegisterValueAssets<int>(r, "Int");
    RegisterValueAssets<float>(r, "Float");
    RegisterValueAssets<bool>(r, "Bool");
    RegisterValueAssets<std::string>(r, "String");
    RegisterValueAssets<Vec2>(r, "Vec2");
    RegisterValueAssets<Vec3>(r, "Vec3");
    r.Register<SharedList<Ref<SceneObject>>>("SceneObjectList");
    r.Register<ChannelListener>("ChannelListener");
    r.Register<Animator>("Animator");
    r.Register<AnimatorPose>("AnimatorPose");
    r.Register<FollowCamera>("FollowCamera");
    r.Register<ParticleEffect>("ParticleEffect");
    // Each kind of collider needs an entry of its own, since a selector is compared with the exact
    // registered name: "Collider" does not pick a SphereCollider.
    r.Register<Collider>("Collider");
    r.Register<SphereCollider>("SphereCollider");
    r.Register<CapsuleCollider>("CapsuleCollider");
    r.Register<BoxCollider>("BoxCollider");
    r.Register<Rigidbody>("Rigidbody");
    r.Register<NavMeshSurface>("NavMeshSurface");
    r.Register<NavMeshObstacle>("NavMeshObstacle");
    r.Register<NavMeshAgent>("NavMeshAgent");
    r.Register<Camera>("Camera");
    r.Register<Canvas>("Canvas");
    r.Register<RectTransform>("RectTransform");
    r.Register<Image>("Image");
    r.Register<Text>("Text");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<ViewportFrame>("ViewportFrame");
    r.Register<Button>("Button");
    r.Register<StackLayout>("StackLayout");
    r.Register<Joystick>("Joystick");
    r.Register<Material>("Material");
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    r.Register<TextMesh>("TextMesh");
    r.Register<LineRenderer>("LineRenderer");
    // Called without the registry, since these classes do their own registration.
    TimeSettings::Register();
    PhysicsSettings::Register();
}

} // namespace engine
