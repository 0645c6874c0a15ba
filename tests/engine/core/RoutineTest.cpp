/*
 * Checks when coroutines started on a component run, wait and stop as a TestWorld steps through
 * frames. StartRoutine runs the body up to its first co_await, and the world then resumes it
 * between Update and LateUpdate of a later frame. A routine does not outlast its host being
 * enabled and active, and the parameterised tests go through several ways for that to end. Results
 * are read from the Journal, from tick counters and from routines().Count(), which must be back at
 * 0 when nothing is left to resume.
 */
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::NextFrame;
using engine::RealSeconds;
using engine::Routine;
using engine::RoutineHandle;
using engine::SceneObject;
using engine::Seconds;
using Lines = std::vector<std::string>;
using test::Journal;

class Runner : public engine::Component {
public:
    // Shared by each Loop running on this component, so two loops add two per frame.
    int ticks = 0;

    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }

    Routine Steps() {
        Journal::Write("first part");
        co_await NextFrame{};
        // Written as name and phase, like the lines of a Probe, so that Journal::Only can select
        // it by "Routine".
        Journal::Write(gameObject().name() + ":Routine");
        co_await NextFrame{};
        Journal::Write("done");
    }
};

// Counters live outside the host so that they can be read after it is gone.
Routine CountFrames(int* ticks) {
    for (;;) {
        co_await NextFrame{};
        ++*ticks;
    }
}

// The action is taken by value: the coroutine keeps its own copy, which still exists when it
// resumes after the caller's temporary has gone. The int behind ticks must outlive the routine. A
// final count of 2 means the routine reached its end, 1 that it was not resumed after the action.
Routine ActThenTick(Runner* host, std::function<void(Runner&)> action, int* ticks) {
    co_await NextFrame{};
    action(*host);
    ++*ticks; // the rest of this part still runs
    co_await NextFrame{};
    ++*ticks;
}

// Starts Steps() from its Update on the first frame.
class StartsInUpdate : public Runner {
public:
    void Update() override {
        // Without the flag each frame would start another Steps(), and their lines would mix in
        // the Journal.
        if (!_started) {
            _started = true;
            StartRoutine(Steps());
        }
    }

private:
    bool _started = false;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Journal::Clear(); }
    Runner* MakeRunner(const char* name = "R", SceneObject* parent = nullptr) {
        return tw->CreateObject(name, parent)->AddComponent<Runner>();
    }
    test::TestWorld tw;
};

TEST_F(RoutineTest, TheFirstPartRunsInsideStartRoutine) {
    Runner* runner = MakeRunner();
    const RoutineHandle handle = runner->StartRoutine(runner->Steps());
    EXPECT_EQ(Journal::Lines(), (Lines{"first part"}));
    EXPECT_TRUE(handle.IsRunning());

    // Steps has two waits, so two frames bring it to its end.
    tw.Step(2);
    EXPECT_EQ(Journal::Lines(), (Lines{"first part", "R:Routine", "done"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(tw->routines().Count(), 0u);
}

TEST_F(RoutineTest, NextFrameResumesTheFollowingFrameBetweenUpdateAndLateUpdate) {
    SceneObject* object = tw->CreateObject("R");
    object->AddComponent<test::Probe>();
    // Update comes before the routine phase of the same frame, so resuming whatever is waiting by
    // then would run the second part too early.
    object->AddComponent<StartsInUpdate>();
    tw.Step();
    EXPECT_EQ(Journal::Only({"Routine"}), Lines{}) << "not again in the frame that started it";

    Journal::Clear();
    tw.Step();
    EXPECT_EQ(Journal::Only({"Update", "Routine", "LateUpdate"}),
              (Lines{"R:Update", "R:Routine", "R:LateUpdate"}));
}

TEST_F(RoutineTest, ARoutineThatEndsInItsFirstPartIsNeverRunning) {
    Runner* runner = MakeRunner();
    // The lambda captures nothing, so the coroutine does not depend on the temporary lambda object
    // it was called on.
    const RoutineHandle handle = runner->StartRoutine([]() -> Routine { co_return; }());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(tw->routines().Count(), 0u);
}

enum class WaitKind { Scaled, Real };

struct WaitCase {
    const char* label;
    WaitKind kind;
    float seconds;
    float timeScale;
    int framesUntilResumed; // 0: still waiting after 120 frames
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.label;
}

Routine WaitThenMark(WaitKind kind, float seconds, std::int64_t* resumedAt) {
    if (kind == WaitKind::Scaled) {
        co_await Seconds{seconds};
    } else {
        co_await RealSeconds{seconds};
    }
    *resumedAt = engine::Time::frameCount();
}

class RoutineWaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesInTheFrameInWhichTheWaitedTimeHasPassed) {
    const WaitCase c = GetParam();
    test::TestWorld tw;
    engine::Time::setTimeScale(c.timeScale);
    // Two frames first make startedAt 2 rather than 0, so a wait counted from the start of the
    // world instead of from StartRoutine would end too early.
    tw.Step(2);
    auto* host = tw->CreateObject("Host")->AddComponent<Runner>();
    std::int64_t resumedAt = 0;
    const std::int64_t startedAt = engine::Time::frameCount();
    host->StartRoutine(WaitThenMark(c.kind, c.seconds, &resumedAt));

    tw.Step(120);

    // A resumedAt of 0 means the routine never resumed; subtracting then would give -2 instead of
    // the 0 the case expects.
    EXPECT_EQ(resumedAt == 0 ? 0 : resumedAt - startedAt, c.framesUntilResumed);
}

// The counts fit a frame of about 1/60 s: a scaled wait of 0.1 s takes 6 frames, 12 at half speed
// and 3 at double, while the Real waits take 6 at each scale tried. A wait of zero still costs one
// frame. The labels become test names, so they must be unique and may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Routine, RoutineWaitTest,
                         ::testing::Values(WaitCase{"Scaled", WaitKind::Scaled, 0.1f, 1.0f, 6},
                                           WaitCase{"ScaledZeroIsNextFrame", WaitKind::Scaled, 0.0f, 1.0f, 1},
                                           WaitCase{"ScaledHalfSpeed", WaitKind::Scaled, 0.1f, 0.5f, 12},
                                           WaitCase{"ScaledDoubleSpeed", WaitKind::Scaled, 0.1f, 2.0f, 3},
                                           WaitCase{"ScaledFrozen", WaitKind::Scaled, 0.1f, 0.0f, 0},
                                           WaitCase{"Real", WaitKind::Real, 0.1f, 1.0f, 6},
                                           WaitCase{"RealWhileFrozen", WaitKind::Real, 0.1f, 0.0f, 6},
                                           WaitCase{"RealDoubleSpeed", WaitKind::Real, 0.1f, 2.0f, 6}),
                         [](const ::testing::TestParamInfo<WaitCase>& p) {
                             return std::string(p.param.label);
                         });

struct StopCase {
    const char* label;
    std::function<void(engine::World&, Runner&)> act;
    int ticksAfter; // ticks once the act is done
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.label;
}

class RoutineStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(RoutineStopTest, StopsSilentlyWithItsHost) {
    test::TestWorld tw;
    SceneObject* parent = tw->CreateObject("Parent");
    Runner* runner = tw->CreateObject("Child", parent)->AddComponent<Runner>();
    int ticks = 0;
    const RoutineHandle handle = runner->StartRoutine(CountFrames(&ticks));
    tw.Step(3);
    // The first part of CountFrames, run inside StartRoutine, has no tick, so three frames give
    // exactly 3.
    ASSERT_EQ(ticks, 3);
    // Tells destroyed hosts from merely stopped ones after the act, when the raw runner pointer
    // may dangle.
    const engine::Ref<Runner> alive = runner;

    GetParam().act(tw.world(), *runner);
    tw.Step(5);

    EXPECT_FALSE(handle.IsRunning());
    // Switching the host off or stopping its routines takes effect at once and adds 0. Destroy
    // waits for the end of the frame, so the routine is resumed once more during the next Step and
    // the count ends at 4.
    EXPECT_EQ(ticks, 3 + GetParam().ticksAfter);
    if (alive) {
        // All three switches are turned on again, whichever of them the act turned off. A live
        // runner means that parent is alive too, since destroying the parent takes the child with
        // it.
        runner->setEnabled(true);
        runner->gameObject().SetActive(true);
        parent->SetActive(true);
        tw.Step(2);
        EXPECT_EQ(ticks, 3 + GetParam().ticksAfter) << "coming back does not revive it";
    }
    EXPECT_EQ(tw->routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineStopTest,
    ::testing::Values(
        StopCase{"HostDisabled", [](engine::World&, Runner& r) { r.setEnabled(false); }, 0},
        StopCase{"ObjectDeactivated", [](engine::World&, Runner& r) { r.gameObject().SetActive(false); }, 0},
        StopCase{"ParentDeactivated", [](engine::World& w, Runner&) { w.Find("Parent")->SetActive(false); },
                 0},
        StopCase{"StoppedByHandle", [](engine::World&, Runner& r) { r.StopAllRoutines(); }, 0},
        StopCase{"ComponentDestroyed", [](engine::World& w, Runner& r) { w.Destroy(&r); }, 1},
        StopCase{"ObjectDestroyed", [](engine::World& w, Runner& r) { w.Destroy(&r.gameObject()); }, 1},
        StopCase{"ParentDestroyed", [](engine::World& w, Runner&) { w.Destroy(w.Find("Parent")); }, 1}),
    [](const ::testing::TestParamInfo<StopCase>& p) { return std::string(p.param.label); });

// Each Loop adds one tick per frame: 2 after the first frame, then two frames of the second loop
// alone bring it to 4. Stopping the same routine again, by either route, and stopping a handle
// that never had a routine must change nothing.
TEST_F(RoutineTest, AHandleStopsOneRoutineAndStaysSafeToUse) {
    Runner* runner = MakeRunner();
    const RoutineHandle first = runner->StartRoutine(runner->Loop());
    const RoutineHandle second = runner->StartRoutine(runner->Loop());
    tw.Step();
    ASSERT_EQ(runner->ticks, 2);

    first.Stop();
    runner->StopRoutine(first);
    first.Stop();
    tw.Step(2);

    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    EXPECT_EQ(runner->ticks, 4);
    EXPECT_FALSE(RoutineHandle().IsRunning());
    RoutineHandle().Stop();
}

struct SelfCase {
    const char* label;
    std::function<void(Runner&)> action;
    int ticks;
};

void PrintTo(const SelfCase& c, std::ostream* os) {
    *os << c.label;
}

class RoutineSelfTest : public ::testing::TestWithParam<SelfCase> {};

// The action ends the routine from within the routine itself, so the coroutine frame has to
// survive until the current part reaches its next co_await. Each ending action therefore leaves 1
// tick, while Nothing lets the routine resume and reach 2.
TEST_P(RoutineSelfTest, ARoutineMayEndItselfOrItsHost) {
    test::TestWorld tw;
    Runner* runner = tw->CreateObject("Host")->AddComponent<Runner>();
    int ticks = 0;
    const RoutineHandle handle = runner->StartRoutine(ActThenTick(runner, GetParam().action, &ticks));

    tw.Step(4);

    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(ticks, GetParam().ticks);
    EXPECT_EQ(tw->routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, RoutineSelfTest,
    ::testing::Values(SelfCase{"Nothing", [](Runner&) {}, 2},
                      SelfCase{"StopsItself", [](Runner& r) { r.StopAllRoutines(); }, 1},
                      SelfCase{"DisablesItsHost", [](Runner& r) { r.setEnabled(false); }, 1},
                      SelfCase{"DeactivatesItsObject", [](Runner& r) { r.gameObject().SetActive(false); }, 1},
                      SelfCase{"DestroysItsObject",
                               [](Runner& r) { r.gameObject().world().Destroy(&r.gameObject()); }, 1}),
    [](const ::testing::TestParamInfo<SelfCase>& p) { return std::string(p.param.label); });

// Outer's action runs in the routine phase of the first frame and starts Inner there. Inner is
// then already waiting, yet it must not be resumed in that same pass; its first tick comes a frame
// later.
TEST_F(RoutineTest, ARoutineStartedByAnotherWaitsForItsOwnNextFrame) {
    Runner* outer = MakeRunner("Outer");
    Runner* inner = MakeRunner("Inner");
    int outerTicks = 0;
    outer->StartRoutine(ActThenTick(
        outer, [inner](Runner&) { inner->StartRoutine(inner->Loop()); }, &outerTicks));

    tw.Step();
    EXPECT_EQ(inner->ticks, 0);
    tw.Step();
    EXPECT_EQ(inner->ticks, 1);
}

TEST_F(RoutineTest, AHostThatIsNotRunningCannotStartARoutine) {
    Runner* disabled = MakeRunner("Disabled");
    disabled->setEnabled(false);
    Runner* hidden = MakeRunner("Hidden");
    hidden->gameObject().SetActive(false);
    // Activate is not called for this one, so its object is still not running when the routine is
    // offered.
    Runner* staged = tw->CreateStaged("Staged")->AddComponent<Runner>();

    for (Runner* host : {disabled, hidden, staged}) {
        SCOPED_TRACE(host->gameObject().name());
        // Calling Steps() only creates the coroutine; its first part runs when StartRoutine
        // accepts it. A refusal therefore leaves no "first part" in the Journal, which the check
        // after the loop relies on.
        const RoutineHandle handle = host->StartRoutine(host->Steps());
        EXPECT_FALSE(handle.IsRunning());
    }
    // Further frames would bring out a routine that had been queued for later instead of refused.
    tw.Step(3);

    EXPECT_TRUE(Journal::Lines().empty());
    EXPECT_EQ(tw->routines().Count(), 0u);
}

} // namespace
