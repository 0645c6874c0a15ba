#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
class TypeBuilder;
} // namespace engine

namespace game {

// Placement operations for scene wiring (buttons and channels cannot set a transform directly):
// moves, turns and resets of the target, this object's when none is set.
class TransfomInspectorAdapter : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;

    void Start() override;

    void SetStartPosition(engine::Vec3 position) { _startPosition = position; }
    void ResetStartPosition();
    void ResetStartLocalPosition();
    void ResetPosition();
    void ResetLocalPosition();
    void MoveTo(engine::Vec3 position);
    void MoveToLocal(engine::Vec3 position);
    void ResetRotation();
    void ResetLocalRotation();
    // Euler degrees.
    void RotateTo(engine::Vec3 angles);
    void RotateToLocal(engine::Vec3 angles);

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Transform& Target();

    engine::Vec3 _startPosition{0.0f};
};

} // namespace game
