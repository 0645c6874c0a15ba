#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"

#include "tests/support/TestWorld.h"

namespace {

using engine::Animator;

// A parameter's number stands for its name in every animator; by number or by name, triggers stay
// set until consumed or reset, bools read what was last set, and unknown ones read false.
TEST(AnimatorTest, ParametersByNumberAndByNameAreTheSame) {
    test::TestWorld tw;
    auto* first = tw->CreateObject("First")->AddComponent<Animator>();
    auto* second = tw->CreateObject("Second")->AddComponent<Animator>();
    const Animator::Parameter lunge = Animator::Id("lunge");
    EXPECT_EQ(Animator::Id("lunge"), lunge);
    EXPECT_NE(Animator::Id("crouch"), lunge);
    EXPECT_EQ(Animator::Name(lunge), "lunge");

    first->SetTrigger(lunge);
    EXPECT_TRUE(first->IsTriggerSet("lunge"));
    EXPECT_FALSE(second->IsTriggerSet(lunge)) << "each animator keeps its own values";
    EXPECT_EQ(first->lastTrigger(), "lunge");
    EXPECT_TRUE(first->ConsumeTrigger("lunge"));
    EXPECT_FALSE(first->ConsumeTrigger(lunge)) << "consumed once";

    second->SetTrigger("crouch");
    second->ResetTrigger(Animator::Id("crouch"));
    EXPECT_FALSE(second->IsTriggerSet("crouch"));

    EXPECT_FALSE(first->GetBool("never set"));
    first->SetBool("isAttack", true);
    EXPECT_TRUE(first->GetBool(Animator::Id("isAttack")));
    first->SetBool(Animator::Id("isAttack"), false);
    EXPECT_FALSE(first->GetBool("isAttack"));
}

} // namespace
