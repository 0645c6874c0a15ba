/*
 * Checks a shared list's contents, its add and remove announcements, and how it treats scene
 * objects held through weak refs. Both tests fill a list, change it or the world, then compare
 * what remains.
 */
#include "engine/assets/SharedList.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include "tests/support/TestWorld.h"

namespace {

using engine::SharedList;

TEST(SharedList, AddsAndRemovesTheFirstOccurrenceAnnouncingEachChange) {
    SharedList<int> list;
    std::vector<int> added;
    std::vector<int> removed;
    list.OnAdded.Add(&added, [&](int v) { added.push_back(v); });
    list.OnRemoved.Add(&removed, [&](int v) { removed.push_back(v); });

    for (const int v : {3, 1, 3, 2}) {
        list.Add(v);
    }
    // The value 3 sits at indices 0 and 2; dropping the first leaves 1, 3, 2, while dropping the
    // last would leave 3, 1, 2.
    EXPECT_TRUE(list.Remove(3));
    // An absent value returns false and announces nothing, so removed ends with a single 3.
    EXPECT_FALSE(list.Remove(9));

    EXPECT_EQ(list.Items(), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list[1], 3);
    EXPECT_TRUE(list.Contains(2));
    EXPECT_FALSE(list.Contains(9));
    EXPECT_EQ(added, (std::vector<int>{3, 1, 3, 2}));
    EXPECT_EQ(removed, (std::vector<int>{3}));
    EXPECT_THROW(static_cast<void>(list.Get(3)), std::out_of_range);
}

TEST(SharedList, HoldsSceneObjectsWeakly) {
    test::TestWorld tw;
    SharedList<engine::Ref<engine::SceneObject>> enemies;
    engine::SceneObject* a = tw->CreateObject("A");
    engine::SceneObject* b = tw->CreateObject("B");
    enemies.Add(a);
    enemies.Add(b);

    tw->Destroy(a);
    tw.Step();

    // The destroyed object's entry stays as an empty ref, so b keeps index 1 and a reader must
    // test each entry before using it.
    ASSERT_EQ(enemies.Count(), 2u);
    EXPECT_FALSE(enemies[0]);
    EXPECT_EQ(enemies[1].get(), b);
    EXPECT_TRUE(enemies.Remove(b));
    EXPECT_FALSE(enemies.Contains(b));
}

} // namespace
