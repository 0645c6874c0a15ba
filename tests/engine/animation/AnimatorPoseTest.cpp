/*
 * Drives a posed character through its animator's triggers and flags and measures how far its body
 * strays from rest in each state. The tests set a parameter, step the world so the pose can react,
 * then read the state, offsets and angles. The pose may move the body but never the root, which is
 * checked throughout. Freezing has many ways to end, so it is tested from a table of cases that
 * share one sequence.
 */
#include "engine/animation/AnimatorPose.h"

#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

#include "tests/engine/animation/PosedCharacter.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::PoseState;

// Starts inside out, low above high, so the first value added becomes both ends.
struct Range {
    float low = 1e9f;
    float high = -1e9f;
    void Add(float v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
};

TEST(AnimatorPoseTest, MovingBobsAndSwaysTheBodyOnScaledTimeAndIdleBringsItToRest) {
    test::TestWorld world;
    test::PosedCharacter c(world.world());
    world.Step();
    ASSERT_TRUE(c.atRest());

    c.animator->SetTrigger("move");
    world.Step();
    EXPECT_EQ(c.pose->state(), PoseState::Move);
    EXPECT_FALSE(c.animator->IsTriggerSet("move")) << "the pose consumes its triggers";
    world.StepSeconds(0.5f); // fully blended in

    // Over one stride: two hops up to the bob height and back, a sway to each side, a lean.
    Range height;
    Range roll;
    Range drift;
    for (int i = 0; i < 38; ++i) {
        world.Step();
        height.Add(c.localOffset().y);
        roll.Add(c.roll());
        // Absolute values, so that drift to opposite sides cannot cancel out.
        drift.Add(std::abs(c.localOffset().x) + std::abs(c.localOffset().z));
        ASSERT_NEAR(c.pitch(), c.pose->moveLean, 0.5f);
    }
    // The limits are read from the component, so the checks follow its settings rather than repeat
    // their numbers.
    EXPECT_NEAR(height.high, c.pose->bobHeight, 0.01f);
    EXPECT_NEAR(height.low, 0.0f, 0.01f);
    EXPECT_NEAR(roll.high, c.pose->swayDegrees, 0.3f);
    EXPECT_NEAR(roll.low, -c.pose->swayDegrees, 0.3f);
    EXPECT_LT(drift.high, 1e-6f) << "bobbing stays on the spot";
    EXPECT_TRUE(c.rootUntouched());

    // The time scale is shared by the whole process, so it has to go back to 1 before the rest of
    // the test can see movement.
    engine::Time::setTimeScale(0.0f);
    const engine::Vec3 held = c.body->transform().localPosition();
    world.Step(20);
    EXPECT_EQ(c.body->transform().localPosition(), held) << "a stopped clock holds the pose";
    engine::Time::setTimeScale(1.0f);
    world.Step(5);
    EXPECT_NE(c.body->transform().localPosition(), held);

    c.animator->SetTrigger("idle");
    // The state changes at once but the offset does not: four steps end before the blend does.
    // Waiting a full blend time after them is more than enough to finish it.
    world.Step(4);
    EXPECT_EQ(c.pose->state(), PoseState::Idle);
    EXPECT_FALSE(c.atRest()) << "the bob fades out rather than snapping";
    world.StepSeconds(c.pose->blendTime);
    EXPECT_TRUE(c.atRest());
}

TEST(AnimatorPoseTest, AttackingLungesTheBodyTowardTheCharactersForwardAndBack) {
    test::TestWorld world;
    test::PosedCharacter c(world.world());
    world.Step();
    c.animator->SetBool("isAttack", true);

    // One lunge takes 0.8 s: reach out and lean, then come back.
    Range reach;
    Range pitch;
    // Starts at a value that fails the last check, so the loop has to overwrite it.
    float reachAtEnd = 1.0f;
    // The body's rest point in world space. It can be worked out once, before the loop, because
    // the root stays put.
    const engine::Vec3 restWorld =
        c.root->transform().TransformPoint({0.0f, test::PosedCharacter::kRestHeight, 0.0f});
    // 48 steps at 60 a second are the 0.8 s of one lunge, so the last reach recorded is the one at
    // its end.
    for (int i = 0; i < 48; ++i) {
        world.Step();
        const engine::Vec3 moved = c.body->transform().position() - restWorld;
        reach.Add(moved.x); // the character faces world +x
        pitch.Add(c.pitch());
        reachAtEnd = moved.x;
        ASSERT_NEAR(moved.z, 0.0f, 1e-5f);
    }
    EXPECT_EQ(c.pose->state(), PoseState::Attack);
    EXPECT_NEAR(reach.high, c.pose->lungeDistance, 0.01f);
    EXPECT_NEAR(pitch.high, c.pose->lungeLean, 0.5f);
    EXPECT_GE(reach.low, 0.0f) << "never behind the rest placement";
    EXPECT_LT(reachAtEnd, 0.02f) << "back at the end of the lunge";
    // Half of the next lunge, where the body is well out again. The offset is now read in the
    // character's own space, where forward is z; the loop saw the same motion along world x.
    world.StepSeconds(0.4f);
    EXPECT_GT(c.localOffset().z, 0.3f) << "lunges again while the attack lasts";
    EXPECT_TRUE(c.rootUntouched());

    c.animator->SetBool("isAttack", false);
    world.Step();
    EXPECT_EQ(c.pose->state(), PoseState::Idle);
    world.StepSeconds(c.pose->blendTime);
    EXPECT_TRUE(c.atRest());
}

TEST(AnimatorPoseTest, DeathTipsTheBodyOverAndItStaysDownUntilTheBodyIsShownAgain) {
    test::TestWorld world;
    test::PosedCharacter c(world.world());
    world.Step();
    c.animator->SetTrigger("move");
    world.StepSeconds(0.3f);

    c.animator->SetTrigger("die");
    world.Step();
    EXPECT_EQ(c.pose->state(), PoseState::Dead);
    world.StepSeconds(c.pose->fallTime / 2.0f);
    EXPECT_GT(c.pitch(), c.pose->moveLean) << "falling";
    // A fall at an even rate to face down, 90 degrees, would be at 45 or beyond by half time; less
    // than that shows it gathers speed.
    EXPECT_LT(c.pitch(), 45.0f) << "slowly at first";
    world.StepSeconds(c.pose->fallTime / 2.0f);
    EXPECT_NEAR(c.pitch(), c.pose->fallDegrees, 0.01f);
    EXPECT_NEAR(c.localOffset().y, -c.pose->fallSink, 1e-5f);
    // The body's up lying along the root's forward means it has tipped a quarter turn to the
    // front.
    const engine::Vec3 bodyUp = c.body->transform().up();
    EXPECT_NEAR(glm::dot(bodyUp, c.root->transform().forward()), 1.0f, 1e-4f) << "face down, forward";

    c.animator->SetTrigger("move");
    c.animator->SetTrigger("frozen");
    c.animator->SetBool("isAttack", true);
    world.StepSeconds(1.0f);
    EXPECT_EQ(c.pose->state(), PoseState::Dead) << "the dead do not get up to walk";
    EXPECT_NEAR(c.pitch(), c.pose->fallDegrees, 0.01f);
    EXPECT_TRUE(c.rootUntouched());

    // The training dummy hides its body when it drops and shows it when it stands up again.
    c.animator->SetBool("isAttack", false);
    // Hiding the body does not revive the character; showing it again does. The attack flag is
    // cleared beforehand so that Idle is the state to expect, and the triggers set while dead must
    // not surface now.
    c.body->SetActive(false);
    world.Step();
    EXPECT_EQ(c.pose->state(), PoseState::Dead);
    c.body->SetActive(true);
    world.Step();
    EXPECT_EQ(c.pose->state(), PoseState::Idle);
    EXPECT_TRUE(c.atRest());
}

struct FreezeCase {
    const char* name;
    // Seconds until a freeze made by the trigger ends by itself; 0 sets no limit.
    float frozenHold;
    std::function<void(engine::Animator&)> freeze;
    // What happens during the freeze; empty when nothing does.
    std::function<void(engine::Animator&)> then;
    // Time from that event to the final check.
    float seconds;
    PoseState expected;
};

class AnimatorFreezeTest : public ::testing::TestWithParam<FreezeCase> {};

// A walking character is frozen mid-stride, then something happens to its parameters.
TEST_P(AnimatorFreezeTest, AFrozenPoseHoldsStillUntilReleased) {
    const FreezeCase& c = GetParam();
    test::TestWorld world;
    test::PosedCharacter character(world.world(),
                                   [&](engine::AnimatorPose& p) { p.frozenHold = c.frozenHold; });
    world.Step();
    character.animator->SetTrigger("move");
    world.StepSeconds(0.3f);
    ASSERT_FALSE(character.atRest());

    c.freeze(*character.animator);
    world.Step();
    ASSERT_EQ(character.pose->state(), PoseState::Frozen);
    // Taken one step after the freeze, in mid-stride, so a pose easing back to rest would differ
    // from it.
    const engine::Vec3 heldPosition = character.body->transform().localPosition();
    const engine::Quat heldRotation = character.body->transform().localRotation();
    world.StepSeconds(0.2f);
    EXPECT_EQ(character.body->transform().localPosition(), heldPosition) << "stopped, not easing";
    EXPECT_EQ(character.body->transform().localRotation(), heldRotation);

    if (c.then) {
        c.then(*character.animator);
    }
    // The 0.2 s above count toward the hold. With a hold of 0.5 s and 0.4 s here, 0.6 s have
    // passed and the character walks again; if the trigger was repeated in between, the count
    // began anew and 0.4 s is not yet enough.
    world.StepSeconds(c.seconds);
    EXPECT_EQ(character.pose->state(), c.expected);
    const bool held = character.body->transform().localPosition() == heldPosition;
    // The body must have left the held place if the freeze ended, and must not have if it lasts,
    // so the state and the motion cannot disagree.
    EXPECT_EQ(held, c.expected == PoseState::Frozen);
    EXPECT_TRUE(character.rootUntouched());
}

void FrozenTrigger(engine::Animator& a) {
    a.SetTrigger("frozen");
}
// The flag is already up when the freeze comes, so the attack is not a new one. Setting it again
// later changes nothing; clearing it is a change, and releases the pose.
void FrozenWhileAttacking(engine::Animator& a) {
    a.SetBool("isAttack", true);
    a.SetTrigger("frozen");
}

// Where a release names no new state, as when the hold runs out, the attack ends or the flag is
// cleared, the character returns to the walk it was frozen in. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Releases, AnimatorFreezeTest,
    ::testing::Values(
        FreezeCase{"HeldWithNothingNew", 0.0f, FrozenTrigger, nullptr, 2.0f, PoseState::Frozen},
        FreezeCase{"MoveReleases", 0.0f, FrozenTrigger, [](engine::Animator& a) { a.SetTrigger("move"); },
                   0.1f, PoseState::Move},
        FreezeCase{"IdleReleases", 0.0f, FrozenTrigger, [](engine::Animator& a) { a.SetTrigger("idle"); },
                   0.1f, PoseState::Idle},
        FreezeCase{"AnAttackStartingReleases", 0.0f, FrozenTrigger,
                   [](engine::Animator& a) { a.SetBool("isAttack", true); }, 0.1f, PoseState::Attack},
        // A frozen melee enemy within reach keeps "isAttack" true the whole time.
        FreezeCase{"AnAttackHeldThroughoutKeepsIt", 0.0f, FrozenWhileAttacking,
                   [](engine::Animator& a) { a.SetBool("isAttack", true); }, 2.0f, PoseState::Frozen},
        FreezeCase{"AnAttackEndingReleases", 0.0f, FrozenWhileAttacking,
                   [](engine::Animator& a) { a.SetBool("isAttack", false); }, 0.1f, PoseState::Move},
        FreezeCase{"AgainRestartsTheHold", 0.5f, FrozenTrigger, FrozenTrigger, 0.4f, PoseState::Frozen},
        FreezeCase{"TheHoldRunsOutBackToWalking", 0.5f, FrozenTrigger, nullptr, 0.4f, PoseState::Move},
        FreezeCase{"TheFlagHoldsWhileSet", 0.0f, [](engine::Animator& a) { a.SetBool("frozen", true); },
                   [](engine::Animator& a) { a.SetTrigger("move"); }, 1.0f, PoseState::Frozen},
        FreezeCase{"TheFlagReleasesWhenCleared", 0.0f, [](engine::Animator& a) { a.SetBool("frozen", true); },
                   [](engine::Animator& a) { a.SetBool("frozen", false); }, 0.1f, PoseState::Move},
        FreezeCase{"DeathStillComes", 0.0f, FrozenTrigger, [](engine::Animator& a) { a.SetTrigger("die"); },
                   0.1f, PoseState::Dead}),
    [](const ::testing::TestParamInfo<FreezeCase>& param) { return std::string(param.param.name); });

} // namespace
