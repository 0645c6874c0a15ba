/*
 * Drives FunctionUpdater through its life: Create puts an updater with a host object on a shared
 * list, each step of the world calls the active ones, and a function that returns true, or a stop
 * by name or by pointer, takes its updater off again. The list and the marker object belong to the
 * current world, so every test builds its TestWorld before creating updaters. The checks compare
 * the list, the call counts and whether the hosts are still alive.
 */
#include "game/core/FunctionUpdater.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"

#include "tests/support/TestWorld.h"

namespace game::testing {
namespace {

// Copies the names in list order, so one comparison checks both which updaters are left and their
// order.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& updater : FunctionUpdater::updaterList) {
        names.push_back(updater->functionName());
    }
    return names;
}

// What should be left after stopping "a": all three matches go, or just the first one in the list.
struct StopCase {
    const char* name;
    bool all;
    std::vector<std::string> remaining;
    int hostsLeft;
};

TEST(FunctionUpdaterTest, StoppingByNameRemovesTheMatchesAndKeepsTheRestInOrder) {
    const StopCase cases[] = {
        {"all", true, {"b", "c"}, 2},
        {"first", false, {"a", "b", "c", "a"}, 4},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        ::test::TestWorld test;
        // The functions hold a reference to this vector, so it is sized up front. Each one copies
        // its own index and counts in its own slot.
        std::vector<int> calls(5, 0);
        // These references turn false once their object is destroyed, which is how the loop below
        // tells a stopped updater from a live one.
        std::vector<engine::Ref<engine::SceneObject>> hosts;
        const char* names[] = {"a", "a", "b", "c", "a"};
        for (int i = 0; i < 5; ++i) {
            auto updater = FunctionUpdater::Create(
                [&calls, i] {
                    ++calls[static_cast<std::size_t>(i)];
                    return false;
                },
                names[i]);
            EXPECT_EQ(updater->hostObject()->name(), std::string("FunctionUpdater Object ") + names[i]);
            hosts.emplace_back(updater->hostObject());
        }
        ASSERT_EQ(Names(), (std::vector<std::string>{"a", "a", "b", "c", "a"}));
        if (c.all) {
            FunctionUpdater::StopAllUpdatersWithName("a");
        } else {
            FunctionUpdater::StopUpdaterWithName("a");
        }
        // The list must be right at once, before any frame runs. The host objects are looked at
        // only after the steps.
        EXPECT_EQ(Names(), c.remaining);
        test.Step(2);
        int left = 0;
        for (std::size_t i = 0; i < 5; ++i) {
            const bool alive = static_cast<bool>(hosts[i]);
            left += alive ? 1 : 0;
            // Ties the two together: a live host was called once in each of the 2 frames, a
            // stopped one not at all. Stopping only the first gives the counts 0, 2, 2, 2, 2.
            EXPECT_EQ(calls[i], alive ? 2 : 0) << "updater " << i;
        }
        EXPECT_EQ(left, c.hostsLeft);
    }
}

TEST(FunctionUpdaterTest, AFunctionThatFinishesIsRemovedWithItsObject) {
    ::test::TestWorld test;
    int calls = 0;
    // Returns true on the third call, which ends the updater: two steps leave it listed, the third
    // removes it and its host.
    auto updater = FunctionUpdater::Create([&] { return ++calls == 3; }, "three");
    const engine::Ref<engine::SceneObject> host(updater->hostObject());
    test.Step(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(FunctionUpdater::updaterList.size(), 1u);
    test.Step();
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(FunctionUpdater::updaterList.empty());
    EXPECT_FALSE(host);
    test.Step(3);
    EXPECT_EQ(calls, 3);
}

TEST(FunctionUpdaterTest, APausedFunctionIsNotCalled) {
    ::test::TestWorld test;
    int calls = 0;
    // The third argument starts it paused. The limit of 100 is far beyond the 2 calls made here,
    // so it cannot end by itself, and a paused updater stays on the list.
    auto updater = FunctionUpdater::Create([&] { return ++calls > 100; }, "paused", false);
    test.Step(2);
    EXPECT_EQ(calls, 0);
    updater->Resume();
    test.Step(2);
    EXPECT_EQ(calls, 2);
    updater->Pause();
    test.Step(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(FunctionUpdater::updaterList.size(), 1u);
}

TEST(FunctionUpdaterTest, AnActionNeverFinishesAndStopAllWithSameNameReplaces) {
    ::test::TestWorld test;
    int actions = 0;
    // The explicit std::function<void()> picks the overload for functions without a result, which
    // have no way to say they are done.
    auto action = FunctionUpdater::Create(std::function<void()>([&] { ++actions; }));
    EXPECT_EQ(action->functionName(), "");
    EXPECT_TRUE(action->isActive());
    test.Step(5);
    EXPECT_EQ(actions, 5);

    FunctionUpdater::Create([] { return false; }, "x");
    FunctionUpdater::Create([] { return false; }, "x");
    // The last argument removes the updaters already named "x" first, so three creations leave a
    // single entry.
    auto replacement = FunctionUpdater::Create([] { return false; }, "x", true, true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"", "x"}));
    // The names alone could not tell the new updater from one of the old ones.
    EXPECT_EQ(FunctionUpdater::updaterList.back(), replacement);

    FunctionUpdater::DestroyUpdater(action);
    // A null pointer is accepted and leaves the list as it is.
    FunctionUpdater::DestroyUpdater(nullptr);
    EXPECT_EQ(Names(), std::vector<std::string>{"x"});
    test.Step(2);
    EXPECT_EQ(actions, 5);
}

TEST(FunctionUpdaterTest, AnUpdaterStoppedEarlierInTheFrameIsNotCalledAgain) {
    ::test::TestWorld test;
    int laterCalls = 0;
    // Declared first and captured by reference, because the stopper must be created before the
    // updater it stops. It is filled in before the first step runs.
    std::shared_ptr<FunctionUpdater> later;
    FunctionUpdater::Create(
        [&] {
            FunctionUpdater::DestroyUpdater(later);
            return true;
        },
        "stopper");
    later = FunctionUpdater::Create(
        [&] {
            ++laterCalls;
            return false;
        },
        "later");
    test.Step(3);
    // Zero calls, even though both were active when the frame began: a stop takes effect within
    // the same frame. The stopper returns true, so the list ends up empty as well.
    EXPECT_EQ(laterCalls, 0);
    EXPECT_TRUE(FunctionUpdater::updaterList.empty());
}

TEST(FunctionUpdaterTest, DestroyingTwiceToleratesAGoneObject) {
    ::test::TestWorld test;
    auto updater = FunctionUpdater::Create([] { return false; }, "twice");
    // Destroys the host behind the updater's back. The test still holds the updater itself, so
    // both DestroySelf calls run without a host.
    test->Destroy(updater->hostObject());
    test.Step();
    EXPECT_EQ(updater->hostObject(), nullptr);
    updater->DestroySelf();
    updater->DestroySelf();
    EXPECT_TRUE(FunctionUpdater::updaterList.empty());
}

TEST(FunctionUpdaterTest, ANewSceneStartsAFreshMarkerAndAnEmptyList) {
    {
        ::test::TestWorld first;
        FunctionUpdater::Create([] { return false; }, "old");
        FunctionUpdater::Create([] { return false; }, "old");
        ASSERT_EQ(FunctionUpdater::updaterList.size(), 2u);
        ASSERT_NE(first->Find("FunctionUpdater_Global"), nullptr);
    }
    // Checked while neither world exists: the marker went with the first one.
    EXPECT_FALSE(FunctionUpdater::initObject);
    ::test::TestWorld second;
    // Matches nothing, yet it is enough to create the marker object in the new world.
    FunctionUpdater::StopUpdaterWithName("none");
    EXPECT_TRUE(FunctionUpdater::updaterList.empty());
    ASSERT_TRUE(FunctionUpdater::initObject);
    EXPECT_EQ(FunctionUpdater::initObject.get(), second->Find("FunctionUpdater_Global"));
    FunctionUpdater::Create([] { return false; }, "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"new"});
}

} // namespace
} // namespace game::testing
