/*
 * Checks frame by frame when a timer counts, steps, completes and goes away. Timers come from
 * factory functions, hang under a shared parent object and advance either with world steps of 1/60
 * s or by hand through UpdateTimer. Calls records the callbacks with their frame numbers, so tests
 * can compare exact frames and order as well as elapsed time. An ended timer lingers for 0.1 s, or
 * 6 steps, which is why several tests step 6 or 7 frames after ending one.
 */
#include "game/core/Timer.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"

#include "tests/game/core/CoreFixture.h"

namespace game::testing {
namespace {

// Records every callback of a timer with the frame it came in.
struct Calls {
    std::vector<std::pair<long long, float>> steps;
    std::vector<long long> completes;
    std::vector<long long> destroys;
    std::vector<std::string> order;

    // The handlers capture this, so the Calls object must stay at its address and outlive any call
    // the timer may still make. The shared order list shows the sequence of events within one
    // frame, where the frame numbers are equal.
    void Watch(Timer& timer) {
        timer.OnStep.Add(this, [this](float progress) {
            steps.emplace_back(engine::Time::frameCount(), progress);
            order.push_back("step");
        });
        timer.OnComplete.Add(this, [this] {
            completes.push_back(engine::Time::frameCount());
            order.push_back("complete");
        });
        timer.OnDestroyEvent.Add(this, [this] {
            destroys.push_back(engine::Time::frameCount());
            order.push_back("destroy");
        });
    }
};

class TimerTest : public CoreFixture {};

TEST_F(TimerTest, StepsThreeTimesAndCompletesOneUpdateAfterReachingItsDuration) {
    Timer* timer = Timer::CreateTimer(nullptr, 1.0f, "count");
    timer->updateMode = UpdateMode::ScaleTime;
    timer->step = 0.25f;
    Calls calls;
    calls.Watch(*timer);
    float elapsedAtCompletion = 0.0f;
    // Registered under a key of its own, apart from the handlers of Calls, this reads elapsedTime
    // at the moment of completion, while the timer still exists.
    timer->OnComplete.Add(&elapsedAtCompletion, [&] { elapsedAtCompletion = timer->elapsedTime; });

    Step(70);

    ASSERT_EQ(calls.steps.size(), 3u);
    // A step of 0.25 s equals 15 frames, yet the first comes on the 16th and the others follow 16
    // frames apart, so the surplus of one step is not carried into the next. A fourth would fall
    // on frame 64, after completion.
    const long long frames[] = {16, 32, 48};
    const float values[] = {16.0f / 60.0f, 32.0f / 60.0f, 48.0f / 60.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls.steps[i].first, frames[i]) << "step " << i;
        EXPECT_NEAR(calls.steps[i].second, values[i], 1e-4f) << "step " << i;
    }
    // Update 61 brings the elapsed time to 61/60; update 62 then completes the timer without
    // adding its own 1/60.
    EXPECT_EQ(calls.completes, std::vector<long long>{62});
    EXPECT_NEAR(elapsedAtCompletion, 61.0f / 60.0f, 1e-4f);
    EXPECT_EQ(calls.order, (std::vector<std::string>{"step", "step", "step", "complete", "destroy"}));
}

TEST_F(TimerTest, TheUpdateThatEndsTheDelayAddsNothing) {
    Timer* timer = Timer::CreateTimer(nullptr, 1.0f, "delayed");
    timer->updateMode = UpdateMode::ScaleTime;
    timer->delay = 0.5f;
    Calls calls;
    calls.Watch(*timer);

    Step(30); // the 30th update brings the delay to 0.5
    EXPECT_EQ(timer->elapsedTime, 0.0f);
    EXPECT_TRUE(calls.steps.empty());

    Step(); // with step 0 every counted update steps
    // Only update 31 has counted, so the elapsed time is one frame and not two.
    EXPECT_FLOAT_EQ(timer->elapsedTime, 1.0f / 60.0f);
    ASSERT_EQ(calls.steps.size(), 1u);
    EXPECT_EQ(calls.steps[0].first, 31);
}

TEST_F(TimerTest, AdvancesByItsOwnClock) {
    struct Case {
        const char* name;
        UpdateMode mode;
        float timeScale;
        bool updatedByHand;
        bool advances;
    };
    // The manual cases show that updating by hand still follows the time scale: ten calls add
    // 10/60 at scale 1 and nothing at scale 0.
    const Case cases[] = {
        {"manual, nobody updates it", UpdateMode::Manual, 1.0f, false, false},
        {"manual, updated by its maker", UpdateMode::Manual, 1.0f, true, true},
        {"manual at time scale 0", UpdateMode::Manual, 0.0f, true, false},
        {"scaled at time scale 1", UpdateMode::ScaleTime, 1.0f, false, true},
        {"scaled at time scale 0", UpdateMode::ScaleTime, 0.0f, false, false},
        {"unscaled at time scale 0", UpdateMode::UnScaleTime, 0.0f, false, true},
    };
    for (const Case& c : cases) {
        // A duration of 100 s is far beyond ten frames, so no case can end its timer.
        Timer* timer = Timer::CreateTimer(nullptr, 100.0f, c.name);
        timer->updateMode = c.mode;
        engine::Time::setTimeScale(c.timeScale);
        for (int i = 0; i < 10; ++i) {
            Step();
            if (c.updatedByHand) {
                timer->UpdateTimer();
            }
        }
        // The time scale is global, so it is put back before the next case makes its timer.
        engine::Time::setTimeScale(1.0f);
        EXPECT_NEAR(timer->elapsedTime, c.advances ? 10.0f / 60.0f : 0.0f, 1e-5f) << c.name;
    }
}

TEST_F(TimerTest, EndingCallsCompletionUnlessForcedAndRunsAgainWhenCalledAgain) {
    struct Case {
        bool forceEnd;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {false, {"complete", "destroy", "complete", "destroy"}},
        {true, {"destroy", "destroy"}},
    };
    for (const Case& c : cases) {
        Timer* timer = Timer::CreateTimer(nullptr, 5.0f, "ended");
        Calls calls;
        calls.Watch(*timer);
        timer->EndTimer(c.forceEnd);
        EXPECT_TRUE(timer->hasBegunDestroy);
        EXPECT_TRUE(timer->hasCompletedTimer);
        timer->UpdateTimer(); // an ended timer never ends again through updates
        // A direct second call is not held back by the two flags: it raises the same callbacks
        // again, so each expected list holds its sequence twice.
        timer->EndTimer(c.forceEnd);
        EXPECT_EQ(calls.order, c.order) << "forceEnd " << c.forceEnd;
        // Seven steps outlast the 0.1 s an ended timer lingers, so it is gone before calls, which
        // its handlers point to, leaves scope.
        Step(7);
    }
}

TEST_F(TimerTest, ResetRestartsARunningTimerButNotAnEndedOne) {
    Timer* running = Timer::CreateTimer(nullptr, 0.5f, "running");
    running->updateMode = UpdateMode::ScaleTime;
    running->delay = 0.1f;
    // Six updates go to the 0.1 s delay and 14 to the duration, so the timer is still running at
    // 14/60 of its 0.5 s when it is reset.
    Step(20);
    running->ResetTimer();
    EXPECT_EQ(running->elapsedTime, 0.0f);
    // Had the delay counted as already spent, these six updates would have brought the elapsed
    // time to 6/60.
    Step(6); // the delay is counted again
    EXPECT_EQ(running->elapsedTime, 0.0f);

    Timer* ended = Timer::CreateTimer(nullptr, 0.0f, "ended");
    ended->updateMode = UpdateMode::ScaleTime;
    Calls endedCalls;
    endedCalls.Watch(*ended);
    Step(); // a zero duration completes on its first update, without a step
    EXPECT_EQ(endedCalls.completes.size(), 1u);
    EXPECT_TRUE(endedCalls.steps.empty());
    ended->ResetTimer();
    // The reset clears the completed flag but leaves hasBegunDestroy set, and no second completion
    // follows in the next six steps.
    EXPECT_FALSE(ended->hasCompletedTimer);
    EXPECT_TRUE(ended->hasBegunDestroy);
    const engine::Ref<Timer> endedRef(ended);
    Step(6);
    EXPECT_EQ(endedCalls.completes.size(), 1u);
    EXPECT_FALSE(endedRef) << "the reset did not keep it from going 0.1 s after it ended";
}

TEST_F(TimerTest, StartOfGameplayDestroysTimersWithoutCallbacks) {
    // The event is shared by the whole program, so the counts below are compared with this
    // starting value and not with zero.
    const std::size_t handlersBefore = GameManager::OnGameplayStart.Count();
    TestTarget* owner = MakeTarget("owner");
    owner->advanceTimers = false;
    // Ends within the frame after the start unless the start destroyed it.
    Timer* subscribed = Timer::CreateEffectTimer(owner, 2.5f / 60.0f, "Freeze");
    subscribed->updateMode = UpdateMode::ScaleTime;
    Calls subscribedCalls;
    subscribedCalls.Watch(*subscribed);
    const engine::Ref<Timer> subscribedRef(subscribed);
    // Three updates bring the timer to 3/60, past its 2.5/60, so a fourth would complete it. That
    // fourth update falls in the step after StartGameplay, where an empty completes list shows
    // that the start got to it first.
    Step(3);
    EXPECT_EQ(GameManager::OnGameplayStart.Count(), handlersBefore + 1);

    // Made in the frame of the start: it has not had its first frame, so it is spared.
    Timer* fresh = Timer::CreateTimer(nullptr, 1.0f, "fresh");
    const engine::Ref<Timer> freshRef(fresh);
    Manager().StartGameplay();
    Step();

    EXPECT_FALSE(subscribedRef);
    EXPECT_TRUE(subscribedCalls.completes.empty());
    EXPECT_TRUE(subscribedCalls.destroys.empty());
    EXPECT_FALSE(owner->HasTimer("Freeze"));
    EXPECT_TRUE(owner->powersTimers.ContainsKey("Freeze"))
        << "entries are not cleaned up, only the timer goes";
    EXPECT_TRUE(freshRef);
    // The total is unchanged because one handler left with the destroyed timer while fresh added
    // its own in the step after the start.
    EXPECT_EQ(GameManager::OnGameplayStart.Count(), handlersBefore + 1)
        << "the destroyed timer left its handler";

    // Once fresh has ended and its 0.1 s has passed, its handler must be gone too, which brings
    // the count back to the starting value.
    fresh->EndTimer(true);
    Step(7);
    EXPECT_EQ(GameManager::OnGameplayStart.Count(), handlersBefore);
    Manager().StartGameplay(); // no handler of a freed timer may run
    Step();
}

TEST_F(TimerTest, TimersShareOneParentThatIsMadeAgainWhenGone) {
    Timer* first = Timer::CreateTimer(nullptr, 1.0f, "first");
    Timer* second = Timer::CreateTimer(nullptr, 1.0f, "second");
    EXPECT_EQ(first->gameObject().name(), "first");
    ASSERT_NE(first->transform().parent(), nullptr);
    engine::SceneObject& parent = first->transform().parent()->gameObject();
    EXPECT_EQ(parent.name(), "[Timer Parent]");
    EXPECT_EQ(second->transform().parent(), first->transform().parent());

    world().Destroy(&parent);
    // The old parent has to be gone before the third timer is made, or that timer could be
    // attached to an object about to vanish.
    Step();
    Timer* third = Timer::CreateTimer(nullptr, 1.0f, "third");
    ASSERT_NE(third->transform().parent(), nullptr);
    EXPECT_EQ(third->transform().parent()->gameObject().name(), "[Timer Parent]");
    // Looking the timer up by path from the world confirms that the new parent is really part of
    // the scene.
    EXPECT_EQ(world().Find("[Timer Parent]/third"), &third->gameObject());
}

} // namespace
} // namespace game::testing
