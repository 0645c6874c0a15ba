// Utility components that act over time: waits, speed caps, bobbing, spinning, collection schedules,
// property transitions and removal.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/MemoryCollector.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/utility/AutoRotator.h"
#include "game/utility/DestroyHelper.h"
#include "game/utility/FollowLastFrames.h"
#include "game/utility/GCManualControl.h"
#include "game/utility/PingPongMover.h"
#include "game/utility/RigidbodyVelocityLimiter.h"
#include "game/utility/ShaderAnimator.h"
#include "game/utility/TimerHelper.h"

#include "tests/support/TestWorld.h"
#include "tests/support/VectorNear.h"

namespace {

using engine::Vec3;

// A callback target that counts its calls. Describe publishes Count under a name, because the
// timer reaches it through an operation binding and not a direct call.
class CallCounter : public engine::Component {
public:
    int calls = 0;
    void Count() { ++calls; }
    static void Describe(engine::TypeBuilder& t) { t.Operation("Count", &CallCounter::Count); }
};

// Builds by hand a binding to the counter: target, operation name and the operation's registry
// entry. It runs once for each TimerRig, so it relies on the type being registered repeatedly
// under the same name.
engine::OperationBinding CallOf(CallCounter& counter) {
    engine::OperationBinding binding;
    binding.target = &counter;
    binding.operation = "Count";
    binding.info =
        engine::TypeRegistry::Instance().Register<CallCounter>("UtilityCallCounter").FindOperation("Count");
    return binding;
}

// A timer wired to a counter in a world of 0.1 s frames. The world must stay the first member:
// members are initialised in order of declaration, and the other two are created in it. They sit
// on separate objects, so the count can still be read after the timer's object is destroyed.
struct TimerRig {
    test::TestWorld tw{0.1f};
    CallCounter* counter = tw->CreateObject("Counter")->AddComponent<CallCounter>();
    game::TimerHelper* timer = tw->CreateObject("Timer")->AddComponent<game::TimerHelper>();

    TimerRig(float duration, bool realtime) {
        timer->duration = duration;
        timer->isRealtime = realtime;
        timer->callback = {CallOf(*counter)};
    }
};

TEST(TimerHelper, ScaledWaitsStopWithTimeAndRealWaitsDoNot) {
    struct Case {
        bool realtime;
        float timeScale;
        int callsAfterTwoSeconds;
    };
    // The wait is 1 s and the test watches for 2 s. At scale 0.25 just 0.5 s of scaled time
    // passes, so the callback has not run; at scale 0 a scaled wait never advances, while a real
    // one still fires once.
    const Case cases[] = {{false, 1.0f, 1}, {false, 0.0f, 0}, {true, 0.0f, 1}, {false, 0.25f, 0}};
    for (const Case& c : cases) {
        TimerRig rig(1.0f, c.realtime);
        rig.tw.Step();
        // Set before the timer starts, so the whole wait runs at this scale.
        engine::Time::setTimeScale(c.timeScale);
        rig.timer->StartTimer();
        rig.tw.StepSeconds(2.0f);
        EXPECT_EQ(rig.counter->calls, c.callsAfterTwoSeconds)
            << "realtime " << c.realtime << " scale " << c.timeScale;
        // The scale is global: without this the next rig's first frame, and later tests, would run
        // at the old one.
        engine::Time::setTimeScale(1.0f);
    }
}

TEST(TimerHelper, CancelStopsTheLatestWaitAndDestructionStopsIt) {
    TimerRig rig(1.0f, false);
    rig.tw.Step();
    rig.timer->StartTimer();
    rig.tw.StepSeconds(0.5f);
    rig.timer->StartTimer();
    // Two waits are pending here, started 0.5 s apart, and cancelling drops the second. Two
    // seconds are enough for both to end, so a count of 2 would mean nothing was cancelled and 0
    // that both were.
    rig.timer->CancelTimer();
    rig.tw.StepSeconds(2.0f);
    EXPECT_EQ(rig.counter->calls, 1) << "the first wait still runs";

    rig.timer->StartTimer();
    // Destroyed with a fresh wait pending. The count stays at 1 because that wait ends with its
    // object.
    rig.tw->Destroy(&rig.timer->gameObject());
    rig.tw.StepSeconds(2.0f);
    EXPECT_EQ(rig.counter->calls, 1);
}

TEST(RigidbodyVelocityLimiter, CapsSpeedAndRestoresTheLimitAfterTheLastOverride) {
    test::TestWorld tw(0.02f);
    engine::SceneObject* ball = tw->CreateObject("Ball");
    ball->AddComponent<engine::SphereCollider>();
    auto* body = ball->AddComponent<engine::Rigidbody>();
    // Without gravity the limiter alone changes the velocity, so the direction can be compared
    // exactly.
    body->setUseGravity(false);
    auto* limiter = ball->AddComponent<game::RigidbodyVelocityLimiter>();
    // This is (0.6, 0, 0.8). A speed of 150 has to come down to (60, 0, 80): the length is cut to
    // 100 and the direction kept.
    const Vec3 direction = glm::normalize(Vec3(3.0f, 0.0f, 4.0f));
    body->setVelocity(direction * 150.0f);
    tw.Step();
    test::ExpectVecNear(body->velocity(), direction * 100.0f, 1e-3f);

    limiter->TemporarilyOverrideMaxVelocity(20.0f, 2.0f);
    tw.StepSeconds(1.0f);
    // Renews the override one second in, moving its end from 2 s to 3 s. The check at 2.5 s fails
    // if the first call's expiry still restores the limit.
    limiter->TemporarilyOverrideMaxVelocity(20.0f, 2.0f);
    tw.StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(limiter->currentLimit(), 20.0f) << "2.5 s after the first call, 1.5 s after the second";
    EXPECT_LE(glm::length(body->velocity()), 20.0f + 1e-3f);
    // Reaches 3.1 s, just past the end of the second override.
    tw.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(limiter->currentLimit(), 100.0f);
}

TEST(PingPongMover, BobsAlongItsCurveAboutTheStart) {
    // Lift is the time folded back and forth between 0 and 1, multiplied by the magnitude: 1.5 s
    // folds to 0.5, and 0.5 * 0.5 gives 0.25.
    struct Case {
        float time;
        float lift;
    };
    // A linear curve from 0 to 1, speed 1, magnitude 0.5.
    const Case cases[] = {{0.5f, 0.25f}, {1.0f, 0.5f}, {1.5f, 0.25f}, {2.0f, 0.0f}};
    test::TestWorld tw(0.05f);
    engine::SceneObject* gem = tw->CreateStaged("Gem");
    gem->transform().setPosition(Vec3(2.0f, 1.0f, 3.0f));
    auto* up = gem->AddComponent<game::PingPongMover>();
    engine::SceneObject* low = tw->CreateStaged("Low");
    low->transform().setPosition(Vec3(0.0f, 1.0f, 0.0f));
    low->AddComponent<game::PingPongMover>()->isReverse = true;
    // Both objects are placed and set up before activation, so the movers start from these
    // positions and settings and not from the defaults.
    tw->Activate(*gem);
    tw->Activate(*low);
    for (const Case& c : cases) {
        // Steps up to the case's time. The small margin matters because summed 0.05 s frames can
        // land just below it, and an extra frame would then shift the lift.
        while (engine::Time::time() < c.time - 1e-4) {
            tw.Step();
        }
        test::ExpectVecNear(gem->transform().position(), Vec3(2.0f, 1.0f + c.lift, 3.0f), 1e-3f);
        EXPECT_NEAR(low->transform().position().y, 1.0f - c.lift, 1e-3f) << "at " << c.time;
    }
    EXPECT_FLOAT_EQ(up->magnitude, 0.5f);

    // On a moving parent it bobs over the parent, wherever that has gone.
    engine::SceneObject* pickup = tw->CreateObject("Pickup");
    engine::SceneObject* shine = tw->CreateStaged("Shine", pickup);
    shine->transform().setLocalPosition(Vec3(0.0f, 0.5f, 0.0f));
    shine->AddComponent<game::PingPongMover>();
    tw->Activate(*shine);
    // Moved after activation: a mover that held on to its world start would stay at x = 0.
    pickup->transform().setPosition(Vec3(4.0f, 0.0f, -2.0f));
    tw.Step();
    EXPECT_NEAR(shine->transform().position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(shine->transform().position().z, -2.0f, 1e-5f);
    // The parent is at height 0 and the local start at 0.5, and the lift is not negative, so 0.5
    // is the lowest point.
    EXPECT_GE(shine->transform().position().y, 0.5f);
}

TEST(AutoRotator, TurnsAboutItsOwnAxesBySpeedTimesFrameTime) {
    test::TestWorld tw(0.1f);
    engine::SceneObject* gem = tw->CreateObject("Gem");
    gem->transform().setLocalRotation(engine::math::FromEulerDegrees(Vec3(90.0f, 0.0f, 0.0f)));
    gem->AddComponent<game::AutoRotator>()->Speed = Vec3(0.0f, 90.0f, 0.0f);
    tw.Step(10); // one second: a quarter turn about its own up, which points along world -z now
    // The turn goes on the right because it is about the object's own axes. The swapped product
    // would turn it about the world's up. 90 degrees a second over ten 0.1 s frames makes the
    // quarter turn.
    const engine::Quat expected = engine::math::FromEulerDegrees(Vec3(90.0f, 0.0f, 0.0f)) *
                                  engine::math::FromEulerDegrees(Vec3(0.0f, 90.0f, 0.0f));
    test::ExpectVecNear(gem->transform().forward(), expected * engine::math::Forward, 1e-3f);
}

TEST(GCManualControl, AsksAtExactMultiplesOfItsIntervalOnly) {
    struct Case {
        int interval;
        int expected; // requests over 13 frames of 0.25 s: times 0.25, 0.5, ... 3.25
    };
    // Interval 1 is met at 1, 2 and 3 s, interval 2 at 2 s alone, since 4 s lies beyond the run.
    // Zero and negative intervals ask for nothing. Frames of 0.25 s are exact in binary, so the
    // sums hit whole seconds precisely.
    const Case cases[] = {{0, 0}, {1, 3}, {2, 1}, {-1, 0}};
    for (const Case& c : cases) {
        // Mode and counts are static, so each case starts from a reset, and the one after the loop
        // clears them for later tests.
        engine::MemoryCollector::Reset();
        test::TestWorld tw(0.25f);
        tw->CreateObject("GC")->AddComponent<game::GCManualControl>()->collectInterval = c.interval;
        // Checked before the first step: adding the component is enough to switch the mode.
        EXPECT_EQ(engine::MemoryCollector::mode(), engine::MemoryCollector::Mode::Manual);
        tw.Step(13);
        EXPECT_EQ(engine::MemoryCollector::requestCount(), c.expected) << "interval " << c.interval;
        EXPECT_EQ(engine::MemoryCollector::lastBudget(), 0u);
    }
    engine::MemoryCollector::Reset();
}

TEST(ShaderAnimator, ParametersGrowToTheirFinalValueAndStop) {
    test::TestWorld tw(0.25f);
    engine::SceneObject* body = tw->CreateStaged("Body");
    auto* own = body->AddComponent<engine::MeshRenderer>();
    auto* child = tw->CreateStaged("Child", body)->AddComponent<engine::MeshRenderer>();
    auto* animator = body->AddComponent<game::ShaderAnimator>();
    game::ShaderParamFloat dissolve;
    dissolve.param = "_Progress";
    dissolve.finalValue = 2.0f;
    game::ShaderParamFloat shrink;
    shrink.param = "_Shrink";
    shrink.finalValue = -0.1f; // below the first step in size: done at once
    animator->shaderParams = {dissolve, shrink};
    tw->Activate(*body);
    tw.Step();
    EXPECT_EQ(animator->meshes.size(), 3u) << "own renderer from both lookups, then the child's";

    animator->StartTransition("_Progress");
    animator->StartTransition("_Shrink");
    // Not among the configured parameters, so it is ignored and two transitions remain.
    animator->StartTransition("_Missing");
    ASSERT_EQ(animator->paramsEnabled().size(), 2u);
    tw.Step();
    EXPECT_FLOAT_EQ(own->material()->GetFloat("_Shrink"), -0.1f);
    EXPECT_EQ(animator->paramsEnabled().size(), 1u);
    tw.Step(7); // two seconds in all
    EXPECT_FLOAT_EQ(own->material()->GetFloat("_Progress"), 2.0f);
    // A transition writes to the child's material as well as the object's own.
    EXPECT_FLOAT_EQ(child->material()->GetFloat("_Progress"), 2.0f);
    EXPECT_TRUE(animator->paramsEnabled().empty());
    // Four entries from two configured parameters, so this list can hold the same parameter more
    // than once.
    EXPECT_EQ(animator->paramDisabled().size(), 4u) << "finished ones are listed again";
    tw.Step(4);
    EXPECT_FLOAT_EQ(own->material()->GetFloat("_Progress"), 2.0f) << "stopped";
}

TEST(DestroyHelper, TargetsItsOwnObjectWhenLeftEmpty) {
    test::TestWorld tw(0.1f);
    auto* helper = tw->CreateObject("Popup")->AddComponent<game::DestroyHelper>();
    const engine::Ref<engine::SceneObject> popup = &helper->gameObject();
    helper->DestroyDelayed(0.5f);
    EXPECT_EQ(helper->target.get(), popup.get()) << "the first use stores the own object";
    // 0.4 s, then 0.6 s: the checks stand on either side of the 0.5 s delay, so rounding in the
    // summed frame times cannot decide them.
    tw.Step(4);
    EXPECT_TRUE(popup);
    tw.Step(2);
    EXPECT_FALSE(popup);

    auto* remote = tw->CreateObject("Remote")->AddComponent<game::DestroyHelper>();
    const engine::Ref<engine::SceneObject> other = tw->CreateObject("Other");
    // With a target set, the target goes and the helper's own object stays.
    remote->target = other;
    remote->Destroy();
    tw.Step();
    EXPECT_FALSE(other);
    EXPECT_TRUE(engine::Ref<game::DestroyHelper>(remote));
}

TEST(FollowLastFrames, TrailsByOneFrameAndGoesWithItsTarget) {
    test::TestWorld tw(0.1f);
    engine::SceneObject* target = tw->CreateObject("Target");
    engine::SceneObject* holder = tw->CreateObject("Holder");
    engine::SceneObject* ghost = tw->CreateStaged("Ghost", holder);
    ghost->AddComponent<game::FollowLastFrames>()->target = target;
    tw->Activate(*ghost);
    tw.Step();
    EXPECT_EQ(ghost->transform().parent(), nullptr) << "detached on its first frame";
    // Moved between steps. The next frame still shows the ghost at the earlier position, and the
    // frame after that shows it here.
    target->transform().setPosition(Vec3(1.0f, 0.0f, 0.0f));
    tw.Step();
    test::ExpectVecNear(ghost->transform().position(), Vec3(0.0f)); // a frame behind
    target->transform().setPosition(Vec3(2.0f, 0.0f, 0.0f));
    tw.Step();
    test::ExpectVecNear(ghost->transform().position(), Vec3(1.0f, 0.0f, 0.0f));

    const engine::Ref<engine::SceneObject> ghostRef = ghost;
    tw->Destroy(target);
    // Two frames, since the follower may notice the loss one frame after the target has gone.
    tw.Step(2);
    EXPECT_FALSE(ghostRef);
}

} // namespace
