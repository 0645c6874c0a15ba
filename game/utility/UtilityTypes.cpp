/*
 * Enters the utility components in the engine's type registry, pairing each class with the string
 * it is registered under. It is one straight pass over the shared registry, with nothing returned
 * or checked. A new component needs both its header above and a Register line below, because the
 * class itself is the template argument.
 */
#include "game/utility/UtilityTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/utility/ArenaCameraBounds.h"
#include "game/utility/AutoRotator.h"
#include "game/utility/BoxColliderGizmo.h"
#include "game/utility/CameraAutoFOV.h"
#include "game/utility/CameraShake.h"
#include "game/utility/CheckForCameraBlending.h"
#include "game/utility/CollisionCallbacks.h"
#include "game/utility/DamageCallbacks.h"
#include "game/utility/DestroyHelper.h"
#include "game/utility/DestroyOnReleaseBuild.h"
#include "game/utility/DevCameraRotator.h"
#include "game/utility/DevCommentary.h"
#include "game/utility/FollowLastFrames.h"
#include "game/utility/GCManualControl.h"
#include "game/utility/ImageFillSetter.h"
#include "game/utility/LifecycleCallbacks.h"
#include "game/utility/LockRotation.h"
#include "game/utility/LookAtCamera.h"
#include "game/utility/LookAtTargetObject.h"
#include "game/utility/MaterialFloatPropertySetter.h"
#include "game/utility/MaterialIntPropertySetter.h"
#include "game/utility/ParticleSystemHelper.h"
#include "game/utility/ParticlesController.h"
#include "game/utility/PingPongMover.h"
#include "game/utility/PoissonDiscScatter.h"
#include "game/utility/RangeGizmo.h"
#include "game/utility/RigidbodyVelocityLimiter.h"
#include "game/utility/SceneObjectListAdapter.h"
#include "game/utility/SceneObjectVariableSetter.h"
#include "game/utility/SelectParent.h"
#include "game/utility/ShaderAnimator.h"
#include "game/utility/SimpleGizmo.h"
#include "game/utility/SwipeDetector.h"
#include "game/utility/TimerHelper.h"
#include "game/utility/ToggleHideUI.h"
#include "game/utility/TransfomInspectorAdapter.h"
#include "game/utility/UIScreenFromWorldTarget.h"
#include "game/utility/WorldSpaceOverlayUI.h"

namespace game {

void RegisterUtilityTypes() {
    // Bound by reference so that the entries go into the shared registry itself and not into a
    // copy.
    auto& r = engine::TypeRegistry::Instance();
    // The string is a literal of its own: renaming a class does not change the name it is
    // registered under, so the two have to be kept in step by hand.
    r.Register<LifecycleCallbacks>("LifecycleCallbacks");
    r.Register<ArenaCameraBounds>("ArenaCameraBounds");
    // The names of this component's fields and operations are not given here; they are in
    // TimerHelper::Describe.
    r.Register<TimerHelper>("TimerHelper");
    r.Register<CollisionCallbacks>("CollisionCallbacks");
    r.Register<DestroyHelper>("DestroyHelper");
    r.Register<DestroyOnReleaseBuild>("DestroyOnReleaseBuild");
    r.Register<GCManualControl>("GCManualControl");
    r.Register<AutoRotator>("AutoRotator");
    r.Register<DevCameraRotator>("DevCameraRotator");
    r.Register<PingPongMover>("PingPongMover");
    r.Register<LockRotation>("LockRotation");
    r.Register<LookAtCamera>("LookAtCamera");
    r.Register<LookAtTargetObject>("LookAtTargetObject");
    r.Register<FollowLastFrames>("FollowLastFrames");
    // The spelling follows the class name as it stands; altering only the string would register
    // the type under another name.
    r.Register<TransfomInspectorAdapter>("TransfomInspectorAdapter");
    r.Register<RigidbodyVelocityLimiter>("RigidbodyVelocityLimiter");
    r.Register<CameraAutoFOV>("CameraAutoFOV");
    r.Register<CheckForCameraBlending>("CheckForCameraBlending");
    r.Register<ImageFillSetter>("ImageFillSetter");
    r.Register<ToggleHideUI>("ToggleHideUI");
    r.Register<UIScreenFromWorldTarget>("UIScreenFromWorldTarget");
    r.Register<WorldSpaceOverlayUI>("WorldSpaceOverlayUI");
    // The float and int setters are separate classes, so each needs an entry.
    r.Register<MaterialFloatPropertySetter>("MaterialFloatPropertySetter");
    r.Register<MaterialIntPropertySetter>("MaterialIntPropertySetter");
    r.Register<ParticleSystemHelper>("ParticleSystemHelper");
    r.Register<ParticlesController>("ParticlesController");
    r.Register<ShaderAnimator>("ShaderAnimator");
    r.Register<SceneObjectListAdapter>("SceneObjectListAdapter");
    r.Register<SceneObjectVariableSetter>("SceneObjectVariableSetter");
    r.Register<CameraShake>("CameraShake");
    r.Register<PoissonDiscScatter>("PoissonDiscScatter");
    r.Register<DamageCallbacks>("DamageCallbacks");
    // The input module's detector holds the plain name; the game's own one is told apart here.
    r.Register<utility::SwipeDetector>("utility.SwipeDetector");
    // No build condition surrounds these entries, so the function registers the same set of names
    // in each configuration.
    r.Register<BoxColliderGizmo>("BoxColliderGizmo");
    r.Register<SimpleGizmo>("SimpleGizmo");
    r.Register<RangeGizmo>("RangeGizmo");
    r.Register<DevCommentary>("DevCommentary");
    r.Register<SelectParent>("SelectParent");
}

} // namespace game
