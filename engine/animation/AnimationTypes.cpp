/*
 * Puts the animator and its pose component into the shared type registry, each under its own class
 * name.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorPose.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes() {
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<Animator>("Animator");
    r.Register<AnimatorPose>("AnimatorPose");
}

} // namespace engine
