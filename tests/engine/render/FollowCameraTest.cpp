/*
 * Steps a world holding a follow camera and its target, first with no smoothing to pin the exact
 * pose, then with smoothing to check that the camera eases to the new place without turning.
 */
#include "engine/render/FollowCamera.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

#include "tests/support/TestWorld.h"

namespace {

TEST(FollowCameraTest, LooksDownOnItsTargetWithScreenAxesOnTheGround) {
    test::TestWorld world;
    engine::SceneObject* player = world->CreateObject("Player");
    player->transform().setPosition({3, 0, 2});
    // Staged, so that target and smoothing are set before activation.
    engine::SceneObject* object = world->CreateStaged("Camera");
    auto* camera = object->AddComponent<engine::FollowCamera>();
    camera->target = player;
    camera->smoothTime = 0.0f;
    world->Activate(*object);
    world.Step();

    // The player is at (3, 0, 2), which makes the offset (0, 14, -8).
    EXPECT_EQ(object->transform().position(), engine::Vec3(3, 14, -6));
    EXPECT_NEAR(object->transform().right().x, 1.0f, 1e-5f); // screen right is world +x
    EXPECT_GT(object->transform().up().z, 0.0f);             // screen up leans toward world +z

    camera->smoothTime = 0.5f;
    player->transform().setPosition({9, 0, 12});
    world.Step();
    const float z = object->transform().position().z;
    // The new goal is z = 12 - 8 = 4, so one step must end strictly between -6 and 4.
    EXPECT_GT(z, -6.0f); // eases toward the target
    EXPECT_LT(z, 4.0f);
    EXPECT_NEAR(object->transform().right().x, 1.0f, 1e-5f) << "a lagging rig does not yaw the view";
    world.Step(300);
    EXPECT_NEAR(object->transform().position().z, 4.0f, 1e-3f);
    EXPECT_NEAR(object->transform().position().x, 9.0f, 1e-3f);
}

} // namespace
