#pragma once

#include "engine/assets/ValueRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
class TypeBuilder;
} // namespace engine

namespace game {

// Turns its object to face another after every frame's updates; an empty reference leaves it be.
class LookAtTargetObject : public engine::Component {
public:
    engine::ValueRef<engine::Ref<engine::SceneObject>> target;
    engine::Vec3 worldUp{0.0f, 1.0f, 0.0f};
    // Euler degrees applied after facing.
    engine::Vec3 postRotation{0.0f};

    void LateUpdate() override;

    // The rotation that points `transform`'s forward at `point` with `worldUp` as up (a zero up is
    // taken as world up). Standing on the point keeps the current rotation.
    static engine::Quat Facing(const engine::Transform& transform, const engine::Vec3& point,
                               engine::Vec3 worldUp);

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
