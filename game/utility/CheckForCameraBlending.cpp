/*
 * Turns the camera brain's polled blending state into two program-wide events. Awake caches the
 * brain, and each Update compares its state with the one kept in _wasBlending, raising a hook only
 * when the two differ. A blend that starts and ends between two Updates therefore goes
 * unannounced. Validate makes the same check for a brain through the loader.
 */
#include "game/utility/CheckForCameraBlending.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/SceneObject.h"
#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void CheckForCameraBlending::Awake() {
    _brain = GetComponent<engine::CameraBrain>();
    if (!_brain) {
        engine::Log::Error("CheckForCameraBlending on \"" + engine::ObjectPath(gameObject()) +
                           "\" needs a CameraBrain on the same object");
    }
}

void CheckForCameraBlending::Update() {
    const engine::CameraBrain* brain = _brain.get();
    if (brain == nullptr) {
        return;
    }
    const bool blending = brain->IsBlending();
    if (blending && !_wasBlending) {
        OnCameraBlendStarted.Raise();
    } else if (!blending && _wasBlending) {
        OnCameraBlendFinished.Raise();
    }
    // Stored after the hooks have run, so one change is announced once however long the blend
    // lasts.
    _wasBlending = blending;
}

void CheckForCameraBlending::Describe(engine::TypeBuilder& t) {
    t.Validate(&CheckForCameraBlending::Validate);
}

void CheckForCameraBlending::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& check = static_cast<const CheckForCameraBlending&>(self);
    if (check.gameObject().GetComponent<engine::CameraBrain>() == nullptr) {
        loader.Fail("needs a CameraBrain on the same object \"" + engine::ObjectPath(check.gameObject()) +
                    "\"");
    }
}

} // namespace game
