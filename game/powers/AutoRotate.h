#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class SceneObject;
class TypeBuilder;
} // namespace engine

namespace game {

// Spins its object about the vertical axis and carries it along with another object, after all
// the frame's updates so that it sees where that object ended up.
class AutoRotate : public engine::Component {
public:
    // Degrees per second; negative turns the other way.
    float velocity = 0.0f;
    engine::Ref<engine::SceneObject> follow;
    engine::Vec3 followOffset{0.0f};

    void SetFollow(engine::SceneObject* followTarget, const engine::Vec3& offset);
    const engine::Vec3& Euler() const { return euler; }

    void Awake() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Transform* trs = nullptr;
    engine::Vec3 euler{0.0f};
};

} // namespace game
