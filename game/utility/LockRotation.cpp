/*
 * Records the world rotation in Awake and writes it back each Update.
 */
#include "game/utility/LockRotation.h"

#include "engine/core/SceneObject.h"

namespace game {

void LockRotation::Awake() {
    _initialRotation = transform().rotation();
}

void LockRotation::Update() {
    transform().setRotation(_initialRotation);
}

} // namespace game
