#pragma once

#include <cmath>
#include <functional>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorPose.h"
#include "engine/core/World.h"

namespace test {

// A character standing at (4, 0, -2) facing world +x, with an Animator, an AnimatorPose and a
// "Body" child resting 0.05 m up. `setup` runs before creation, as content loading would.
struct PosedCharacter {
    static constexpr float kRestHeight = 0.05f;

    engine::SceneObject* root = nullptr;
    engine::SceneObject* body = nullptr;
    engine::Animator* animator = nullptr;
    engine::AnimatorPose* pose = nullptr;

    explicit PosedCharacter(engine::World& world,
                            const std::function<void(engine::AnimatorPose&)>& setup = {}) {
        root = world.CreateStaged("Character");
        root->transform().setPosition({4.0f, 0.0f, -2.0f});
        root->transform().setRotation(engine::math::FromEulerDegrees({0.0f, 90.0f, 0.0f}));
        body = world.CreateStaged("Body", root);
        body->transform().setLocalPosition({0.0f, kRestHeight, 0.0f});
        animator = root->AddComponent<engine::Animator>();
        pose = root->AddComponent<engine::AnimatorPose>();
        if (setup) {
            setup(*pose);
        }
        world.Activate(*root);
    }

    engine::Vec3 localOffset() const {
        return body->transform().localPosition() - engine::Vec3(0, kRestHeight, 0);
    }
    // How far the body leans toward the character's forward, and to its left, in degrees.
    float pitch() const {
        const engine::Vec3 up = body->transform().localRotation() * engine::math::Up;
        return std::atan2(up.z, up.y) * 57.29578f;
    }
    float roll() const {
        const engine::Vec3 up = body->transform().localRotation() * engine::math::Up;
        return std::atan2(-up.x, std::sqrt(up.y * up.y + up.z * up.z)) * 57.29578f;
    }
    bool atRest() const {
        const engine::Transform& t = body->transform();
        return glm::length(localOffset()) < 1e-6f &&
               std::abs(std::abs(glm::dot(t.localRotation(), engine::math::Identity())) - 1.0f) < 1e-6f;
    }
    // Whether the character's own placement is where it was made.
    bool rootUntouched() const {
        const engine::Transform& t = root->transform();
        return t.position() == engine::Vec3(4.0f, 0.0f, -2.0f) &&
               std::abs(
                   std::abs(glm::dot(t.rotation(), engine::math::FromEulerDegrees({0.0f, 90.0f, 0.0f}))) -
                   1.0f) < 1e-6f;
    }
};

} // namespace test
