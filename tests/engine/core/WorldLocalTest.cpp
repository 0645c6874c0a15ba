// Values behind static names that each world keeps for itself.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldHook.h"
#include "engine/core/WorldRef.h"
#include "engine/core/WorldValue.h"

namespace {

using engine::World;

// These objects are shared by the tests below, but what they hold depends on the world that is
// current when they are used.
engine::WorldHook<int> pinged;
engine::WorldValue<int> counter{7};
engine::WorldValue<std::vector<std::string>> names;

// Hears the hook for as long as it lives, as game components do.
class Listener : public engine::Component {
public:
    std::vector<int> heard;
    // Add and Remove are paired over the component's life, so a destroyed listener is not left in
    // the hook.
    void Awake() override { pinged.Add(this, &Listener::Heard); }
    void OnDestroy() override { pinged.Remove(this, &Listener::Heard); }
    void Heard(int value) { heard.push_back(value); }
};

// Raises the hook from inside its world's frame.
class Pinger : public engine::Component {
public:
    int value = 0;
    void Update() override { pinged.Raise(value); }
};

engine::WorldRef<Listener> instance;

TEST(WorldLocal, EachWorldHearsOnlyItsOwnHookAndKeepsItsOwnValues) {
    auto first = std::make_unique<World>();
    Listener* heard = first->CreateObject("Listener")->AddComponent<Listener>();
    first->CreateObject("Pinger")->AddComponent<Pinger>()->value = 1;
    // The first world is current since its creation, so these three assignments land in it.
    counter = 11;
    names.push_back("first");
    instance = heard;

    World second; // current from here on, between frames
    EXPECT_EQ(static_cast<int>(counter), 7) << "a new world starts at the initial value";
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(instance);
    Listener* other = second.CreateObject("Listener")->AddComponent<Listener>();
    second.CreateObject("Pinger")->AddComponent<Pinger>()->value = 2;
    // Raised between frames, this goes to the second world, so 3 reaches its listener before the 2
    // from its Pinger.
    pinged.Raise(3);
    counter = 22;

    // While a world steps, it is the current one: the first world's Pinger reaches the first
    // listener with 1, although the second world is current outside the frames.
    first->Step(1.0f / 60.0f);
    second.Step(1.0f / 60.0f);
    EXPECT_EQ(heard->heard, std::vector<int>{1});
    EXPECT_EQ(other->heard, (std::vector<int>{3, 2}));

    // Destroying a world that is not current must leave the current one alone: its counter stays
    // 22 and its one listener stays counted.
    first.reset();
    EXPECT_EQ(static_cast<int>(counter), 22);
    EXPECT_EQ(pinged.Count(), 1u);
}

// Reads the hook in OnDestroy, when it must still be the world's own.
class Reader : public engine::Component {
public:
    // Points at a variable outside the world, so the count can still be read after the component
    // is gone. It must be set before the world ends, as OnDestroy writes through it.
    std::size_t* seen = nullptr;
    void OnDestroy() override { *seen = pinged.Count(); }
};

TEST(WorldLocal, ObjectsLeaveTheHooksBeforeTheWorldsValuesGo) {
    std::size_t seen = 0;
    {
        World world;
        world.CreateObject("Reader")->AddComponent<Reader>()->seen = &seen; // goes first
        world.CreateObject("Listener")->AddComponent<Listener>();
        world.CreateObject("Another")->AddComponent<Listener>();
        EXPECT_EQ(pinged.Count(), 2u);
    }
    EXPECT_EQ(seen, 2u) << "the world's hook, with its listeners, was there while objects went";
    EXPECT_EQ(pinged.Count(), 0u) << "outside any world the thread's own hook has no listener";
}

TEST(WorldLocal, OutsideEveryWorldTheThreadKeepsItsOwn) {
    ASSERT_EQ(World::Current(), nullptr);
    // With no current world this sets the thread's own value, which the world below neither starts
    // from nor changes.
    counter = 5;
    {
        World world;
        EXPECT_EQ(static_cast<int>(counter), 7);
        counter = 6;
    }
    EXPECT_EQ(static_cast<int>(counter), 5);
    // The thread's value outlives this test, so the initial 7 is put back for whatever runs next
    // in the process.
    counter = 7;
}

} // namespace
