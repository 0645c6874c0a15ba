/*
 * Faces an object to the main camera, using the rotation that LookAtTargetObject::Facing computes.
 * Start records the original rotation and whether the object has a mesh renderer; LateUpdate
 * relies on both. The camera is looked up again each frame, so a change of main camera is
 * followed.
 */
#include "game/utility/LookAtCamera.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/SceneObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/utility/LookAtTargetObject.h"

namespace game {

void LookAtCamera::Start() {
    _startRotation = transform().rotation();
    // Asked once: looking through the components every frame costs more than the turn itself.
    _drawsItself = gameObject().GetComponent<engine::MeshRenderer>() != nullptr;
}

// Whether anything at or under the object shows: a hidden health bar need not turn.
bool LookAtCamera::ShowsAnything() const {
    // An object without children counts as showing even with no mesh renderer. With children, one
    // active direct child is enough.
    const auto& children = transform().children();
    return _drawsItself || children.empty() ||
           std::any_of(children.begin(), children.end(),
                       [](const engine::Transform* child) { return child->gameObject().activeSelf(); });
}

void LookAtCamera::LateUpdate() {
    if (!ShowsAnything()) {
        return;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        if (!_missingCameraLogged) {
            // Set before logging and not cleared in this class, so a camera that stays missing
            // does not fill the log every frame.
            _missingCameraLogged = true;
            engine::Log::Error("LookAtCamera on \"" + engine::ObjectPath(gameObject()) +
                               "\" finds no main camera (an object tagged MainCamera with a Camera)");
        }
        return;
    }
    engine::Quat rotation = LookAtTargetObject::Facing(transform(), camera->transform().position(), worldUp);
    if (KeepOriginalRotation) {
        // The product applies the right-hand rotation first, in the object's own axes, so the
        // order of these factors matters.
        rotation = rotation * _startRotation;
    }
    transform().setRotation(rotation * engine::math::FromEulerDegrees(additionalRotation));
}

void LookAtCamera::Describe(engine::TypeBuilder& t) {
    t.Field("worldUp", &LookAtCamera::worldUp);
    t.Field("KeepOriginalRotation", &LookAtCamera::KeepOriginalRotation);
    t.Field("additionalRotation", &LookAtCamera::additionalRotation).Unit("degrees");
}

} // namespace game
