/*
 * Runs several worlds side by side and checks that clocks, routines and random numbers stay with
 * the world they belong to. The static calls such as Time and Random answer for the current world:
 * the one being stepped during a step, otherwise the latest one alive. Small components record
 * what code inside a step sees, and the tests compare that with each world's own clock. The last
 * test checks how many fixed steps one frame may run.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/RandomSource.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace {

using engine::Time;
using engine::World;

constexpr float kDt = 1.0f / 60.0f;

// Counts its frames through a routine and writes down the clock its own code reads in Update.
class ClockReader : public engine::Component {
public:
    int routineTicks = 0;
    // No frame has this number, so a reader whose Update never ran cannot pass for one that did.
    std::int64_t seenFrame = -1;
    double seenTime = -1.0;

    void Awake() override { StartRoutine(Count()); }
    void Update() override {
        // These go through the static calls and not through a given world, so a wrong current
        // world during the step would show up here.
        seenFrame = Time::frameCount();
        seenTime = Time::time();
    }

private:
    engine::Routine Count() {
        // The loop never ends, so the routine stays with its world's scheduler for good. That is
        // why the test expects exactly one routine per reader, and one tick per step.
        for (;;) {
            co_await engine::NextFrame{};
            ++routineTicks;
        }
    }
};

// What the second world does while the first one is in the middle of its run.
enum class Second { MadeAndDropped, SteppedAndDropped, SteppedInTurns, OutlivesTheFirstStep };

struct IsolationCase {
    const char* name;
    Second second;
};

class WorldIsolationTest : public ::testing::TestWithParam<IsolationCase> {};

TEST_P(WorldIsolationTest, ASecondWorldLeavesTheFirstWorldsClockAndRoutinesAlone) {
    World first;
    ClockReader* reader = first.CreateObject("Reader")->AddComponent<ClockReader>();
    // Set through the world's own clock, so that it does not matter which world is current.
    first.clock().setTimeScale(0.5f);
    for (int i = 0; i < 60; ++i) {
        first.Step(kDt);
    }
    // 60 frames of 1/60 s at half speed make 0.5 s.
    ASSERT_NEAR(first.clock().time(), 0.5, 1e-5);

    auto second = std::make_unique<World>();
    second->CreateObject("Other")->AddComponent<ClockReader>();
    // Both values differ from the first world's 0.5 and 0.02, so a setting that leaked across
    // would be seen in the checks below.
    second->clock().setTimeScale(3.0f);
    second->clock().setFixedDeltaTime(0.05f);
    switch (GetParam().second) {
    case Second::MadeAndDropped:
        second.reset();
        break;
    case Second::SteppedAndDropped:
        for (int i = 0; i < 10; ++i) {
            second->Step(kDt);
        }
        second.reset();
        break;
    case Second::SteppedInTurns:
    // Here the second world stays alive, and it is the current one whenever the first is not being
    // stepped.
    case Second::OutlivesTheFirstStep:
        break;
    }
    // Checked before the first world steps again, to tell harm done by making, stepping or
    // dropping the second world from harm done by later steps.
    EXPECT_NEAR(first.clock().time(), 0.5, 1e-5);
    EXPECT_EQ(first.clock().frameCount(), 60);

    for (int i = 0; i < 30; ++i) {
        first.Step(kDt);
        if (GetParam().second == Second::SteppedInTurns) {
            second->Step(kDt);
        }
    }

    // 30 more frames at half speed add 0.25 s to the 0.5 s; at the second world's speed they would
    // add 1.5 s.
    EXPECT_NEAR(first.clock().time(), 0.75, 1e-5);
    EXPECT_EQ(first.clock().frameCount(), 90);
    EXPECT_EQ(first.clock().timeScale(), 0.5f);
    EXPECT_EQ(first.clock().fixedDeltaTime(), 0.02f);
    EXPECT_EQ(reader->routineTicks, 90);
    // The first world's own code read the first world's clock, whoever else was alive.
    EXPECT_EQ(reader->seenFrame, 90);
    EXPECT_NEAR(reader->seenTime, 0.75, 1e-5);
    EXPECT_EQ(first.routines().Count(), 1u);
    // Null in the two cases that dropped it. In OutlivesTheFirstStep this world was never stepped
    // and still holds its routine, so Awake does not wait for a step.
    if (second != nullptr) {
        EXPECT_EQ(second->routines().Count(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    World, WorldIsolationTest,
    ::testing::Values(IsolationCase{"MadeAndDropped", Second::MadeAndDropped},
                      IsolationCase{"SteppedAndDropped", Second::SteppedAndDropped},
                      IsolationCase{"SteppedInTurns", Second::SteppedInTurns},
                      IsolationCase{"OutlivesTheFirstStep", Second::OutlivesTheFirstStep}),
    [](const ::testing::TestParamInfo<IsolationCase>& p) { return std::string(p.param.name); });

TEST(WorldIsolation, TheCurrentWorldFallsBackToTheLatestAliveWhenOneGoes) {
    auto first = std::make_unique<World>();
    auto second = std::make_unique<World>();
    EXPECT_EQ(World::Current(), second.get());
    first->Step(kDt);
    EXPECT_EQ(World::Current(), second.get()) << "stepping makes a world current only for the step";
    // Dropping a world that is not current must leave the current one in place.
    first.reset();
    EXPECT_EQ(World::Current(), second.get());
    second->Step(kDt);
    // Made after the second world's step, so it is now the latest, and dropping the second must
    // not bring back anything older.
    auto third = std::make_unique<World>();
    second.reset();
    EXPECT_EQ(World::Current(), third.get());
    third.reset();
    EXPECT_EQ(World::Current(), nullptr);
}

// Makes a world of its own in its first Update (as a tool or loader might), then reads the clock.
class WorldMaker : public engine::Component {
public:
    std::unique_ptr<World> made;
    std::int64_t frameAfter = -1;
    void Update() override {
        if (made == nullptr) {
            // The new world is kept in the component, so it is alive when the clock is read below.
            // That read must still answer for the world whose step is running.
            made = std::make_unique<World>();
        }
        frameAfter = Time::frameCount();
    }
};

TEST(WorldIsolation, AWorldMadeDuringAnothersStepLeavesThatFrameToIt) {
    World first;
    for (int i = 0; i < 5; ++i) {
        first.Step(kDt);
    }
    WorldMaker* maker = first.CreateObject("Maker")->AddComponent<WorldMaker>();
    first.Step(kDt);
    ASSERT_NE(maker->made, nullptr);
    // Five steps plus this one; the newly made world's clock would say 0.
    EXPECT_EQ(maker->frameAfter, 6);
    EXPECT_EQ(World::Current(), maker->made.get()) << "between frames the latest world is current";
    maker->made.reset();
    EXPECT_EQ(World::Current(), &first);
}

TEST(WorldIsolation, EachWorldDrawsFromItsOwnRandomSource) {
    const auto draws = [](World& world, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(world.random().Range(0, 1000000));
        }
        return out;
    };
    World alone;
    alone.random().Seed(7);
    const std::vector<int> expected = draws(alone, 6);

    World first;
    first.random().Seed(7);
    // Three draws, then 50 from another world, then three more. With a shared source the last
    // three would not continue the sequence of seed 7.
    std::vector<int> seen = draws(first, 3);
    {
        World second;
        engine::Random::Seed(9); // the current world is the second one
        EXPECT_EQ(second.random().seed(), 9u);
        draws(second, 50);
    }
    const std::vector<int> rest = draws(first, 3);
    seen.insert(seen.end(), rest.begin(), rest.end());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(first.random().seed(), 7u);
}

// Counts the fixed steps it is given.
class FixedCounter : public engine::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

struct CapCase {
    const char* name;
    float frame;
    float timeScale;
    int frames;
    int expectedSteps;
    // When set, each frame of the row must report dropped time, not just one of them.
    bool dropsTime;
};

class FixedStepCapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(FixedStepCapTest, OneFramesFixedStepsCoverAtMostTheLongestFrame) {
    const CapCase c = GetParam();
    std::vector<double> dropped;
    // The sink is shared by the whole program and gets other events too, so the name is checked
    // before the field is read.
    engine::Trace::SetSink([&](const std::string& event, const nlohmann::json& fields) {
        if (event == "fixedTimeDropped") {
            dropped.push_back(fields["seconds"].get<double>());
        }
    });
    World world;
    FixedCounter* counter = world.CreateObject("Counter")->AddComponent<FixedCounter>();
    world.clock().setTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i) {
        world.Step(c.frame);
    }
    // The sink refers to the local list, so it has to be taken out before the test returns; a
    // later event would write to a list that is gone.
    engine::Trace::SetSink({});

    // Plain covers 1 s, which is 50 steps of 0.02 s. In DoubleSpeedHitches a 2 s frame is capped
    // to 1/3 s and doubled to 2/3 s, worth some 33 steps; 17 run, as 0.34 s is the first multiple
    // to cover 1/3 s, and the rest is dropped.
    EXPECT_EQ(counter->steps, c.expectedSteps);
    EXPECT_EQ(dropped.size(), c.dropsTime ? static_cast<std::size_t>(c.frames) : 0u);
    for (const double seconds : dropped) {
        EXPECT_GT(seconds, 0.0);
    }
}

// With the default 0.02 s step and 1/3 s longest frame, one frame runs at most 17 fixed steps.
INSTANTIATE_TEST_SUITE_P(
    World, FixedStepCapTest,
    ::testing::Values(CapCase{"Plain", kDt, 1.0f, 60, 50, false},
                      CapCase{"LongFramesAtFullSpeedLoseNothing", 0.3f, 1.0f, 6, 90, false},
                      CapCase{"HugeTimeScale", kDt, 1.0e6f, 3, 3 * 17, true},
                      CapCase{"DoubleSpeedHitches", 2.0f, 2.0f, 2, 2 * 17, true}),
    [](const ::testing::TestParamInfo<CapCase>& p) { return std::string(p.param.name); });

} // namespace
