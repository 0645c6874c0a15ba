/*
 * Replays its target's pose one frame late. LateUpdate records the pose and the next Update
 * applies it, so the two must stay in separate phases.
 */
#include "game/utility/FollowLastFrames.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void FollowLastFrames::Start() {
    const engine::SceneObject* followed = target.get();
    if (followed == nullptr) {
        // With no target from the start the component only disables itself; losing the target
        // later destroys the object.
        setEnabled(false);
        return;
    }
    // Read before detaching, because without a parent the local rotation would be relative to the
    // world.
    _rotationOffset = transform().localRotation();
    transform().SetParent(nullptr, true);
    // Until a frame has been recorded the target's pose now is the best there is.
    _lastPosition = followed->transform().position();
    _lastRotation = followed->transform().rotation();
}

void FollowLastFrames::Update() {
    transform().setPosition(_lastPosition);
    // The offset stands on the right, so it is applied within the target's own axes.
    transform().setRotation(_lastRotation * _rotationOffset);
}

void FollowLastFrames::LateUpdate() {
    const engine::SceneObject* followed = target.get();
    if (followed == nullptr) {
        gameObject().world().Destroy(&gameObject());
        return;
    }
    _lastPosition = followed->transform().position();
    _lastRotation = followed->transform().rotation();
}

void FollowLastFrames::Describe(engine::TypeBuilder& t) {
    t.Field("target", &FollowLastFrames::target);
}

} // namespace game
