/*
 * Checks that an object's path is built from its current parents and names, by renaming and
 * reparenting objects between reads.
 */
#include "engine/core/ObjectPath.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include "tests/support/TestWorld.h"

namespace {

// The path names every object from the root down, and follows the object when it moves.
TEST(ObjectPath, NamesTheObjectsFromTheRootDown) {
    test::TestWorld tw;
    engine::SceneObject* level = tw->CreateObject("Level 1");
    engine::SceneObject* player = tw->CreateObject("Player", level);
    engine::SceneObject* trajectory = tw->CreateObject("Trajectory", player);
    EXPECT_EQ(engine::ObjectPath(*level), "Level 1");
    EXPECT_EQ(engine::ObjectPath(*trajectory), "Level 1/Player/Trajectory");

    // Without a parent the object is a root, so its path is its bare name.
    trajectory->transform().SetParent(nullptr, true);
    EXPECT_EQ(engine::ObjectPath(*trajectory), "Trajectory");
    player->setName("Hero");
    // The parent was renamed while the object was away, so the path has to show Hero, not Player.
    trajectory->transform().SetParent(&player->transform(), true);
    EXPECT_EQ(engine::ObjectPath(*trajectory), "Level 1/Hero/Trajectory");
}

} // namespace
