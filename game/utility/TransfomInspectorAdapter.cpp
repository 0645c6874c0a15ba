/*
 * Places, turns and resets one transform on behalf of scene bindings. Each operation asks Target()
 * for the transform and writes either its world or its local value. One stored position, filled by
 * Start or SetStartPosition, serves both start resets.
 */
#include "game/utility/TransfomInspectorAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void TransfomInspectorAdapter::Start() {
    if (!target.wasAssigned()) {
        target = &gameObject();
    }
    // Read in world space, and it replaces anything SetStartPosition stored before Start. Until
    // then the stored position is the origin.
    _startPosition = Target().position();
}

// Resolved anew at each call, so the target may be changed between operations. A reference that
// gives null falls back to this object's own transform.
engine::Transform& TransfomInspectorAdapter::Target() {
    engine::SceneObject* object = target.get();
    return object != nullptr ? object->transform() : transform();
}

void TransfomInspectorAdapter::ResetStartPosition() {
    Target().setPosition(_startPosition);
}

void TransfomInspectorAdapter::ResetStartLocalPosition() {
    Target().setLocalPosition(_startPosition);
}

// Goes to the world origin, not to the stored start.
void TransfomInspectorAdapter::ResetPosition() {
    Target().setPosition(engine::Vec3(0.0f));
}

void TransfomInspectorAdapter::ResetLocalPosition() {
    Target().setLocalPosition(engine::Vec3(0.0f));
}

void TransfomInspectorAdapter::MoveTo(engine::Vec3 position) {
    Target().setPosition(position);
}

// Measured from the parent: under an unrotated, unscaled parent at (10, 0, 0), a position of (2,
// 0, 0) ends at world (12, 0, 0).
void TransfomInspectorAdapter::MoveToLocal(engine::Vec3 position) {
    Target().setLocalPosition(position);
}

// Squares the target with the world axes whatever its parent's turn; the local version lines it up
// with the parent instead.
void TransfomInspectorAdapter::ResetRotation() {
    Target().setRotation(engine::math::Identity());
}

void TransfomInspectorAdapter::ResetLocalRotation() {
    Target().setLocalRotation(engine::math::Identity());
}

void TransfomInspectorAdapter::RotateTo(engine::Vec3 angles) {
    Target().setRotation(engine::math::FromEulerDegrees(angles));
}

void TransfomInspectorAdapter::RotateToLocal(engine::Vec3 angles) {
    Target().setLocalRotation(engine::math::FromEulerDegrees(angles));
}

void TransfomInspectorAdapter::Describe(engine::TypeBuilder& t) {
    t.Field("target", &TransfomInspectorAdapter::target);
    t.Operation("SetStartPosition", &TransfomInspectorAdapter::SetStartPosition);
    t.Operation("ResetStartPosition", &TransfomInspectorAdapter::ResetStartPosition);
    t.Operation("ResetStartLocalPosition", &TransfomInspectorAdapter::ResetStartLocalPosition);
    t.Operation("ResetPosition", &TransfomInspectorAdapter::ResetPosition);
    t.Operation("ResetLocalPosition", &TransfomInspectorAdapter::ResetLocalPosition);
    t.Operation("MoveTo", &TransfomInspectorAdapter::MoveTo);
    t.Operation("MoveToLocal", &TransfomInspectorAdapter::MoveToLocal);
    t.Operation("ResetRotation", &TransfomInspectorAdapter::ResetRotation);
    t.Operation("ResetLocalRotation", &TransfomInspectorAdapter::ResetLocalRotation);
    t.Operation("RotateTo", &TransfomInspectorAdapter::RotateTo);
    t.Operation("RotateToLocal", &TransfomInspectorAdapter::RotateToLocal);
}

} // namespace game
