/*
 * Runs tweens frame by frame in a test world and checks the values they write, when their
 * callbacks fire and when they are dropped. A shortcut such as Fade registers a tween with the
 * world's Tweens, its settings are chained on, and each Step moves it on by a tenth of a second on
 * the scaled or the real clock. A tween ends by reaching its target, by Kill or by the loss of its
 * target, and only the first, or a Kill asked to complete, calls back.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// Frames of a tenth of a second, so that a one-second tween takes ten.
class TweensTest : public ::testing::Test {
protected:
    // The time scale is shared by the whole process. Resetting it in the destructor covers a test
    // that stops early, so the next one does not run slowed or frozen.
    ~TweensTest() override { Time::setTimeScale(1.0f); }

    // Each call makes a new object, so two groups in one test never share tweens. The world owns
    // the group; the reference holds until it is destroyed.
    CanvasGroup& Group(float alpha = 0.0f) {
        auto* group = world().CreateObject("Panel")->AddComponent<CanvasGroup>();
        group->alpha = alpha;
        return *group;
    }
    World& world() { return test.world(); }
    Tweens& tweens() { return Tweens::Of(world()); }

    ::test::TestWorld test{0.1f};
};

TEST_F(TweensTest, FadeGlidesToItsTargetAndCompletesOnce) {
    CanvasGroup& group = Group(0.0f);
    int completions = 0;
    tween::Fade(group, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    test.Step(5);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    EXPECT_EQ(completions, 0);
    test.Step(5);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(completions, 1);
    // A finished tween is dropped within the step that completes it.
    EXPECT_EQ(tweens().count(), 0u);
    test.Step(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, DefaultEaseIsUsedUnlessTheTweenSetsOne) {
    CanvasGroup& group = Group(0.0f);
    tween::Fade(group, 1.0f, 1.0f);
    test.Step(5);
    // The fade runs from 0 to 1, so the alpha is the eased fraction itself and follows the
    // constant if the default changes.
    EXPECT_NEAR(group.alpha, EaseValue(kDefaultEase, 0.5f), 1e-4f);
}

TEST_F(TweensTest, StartValueIsReadWhenTheDelayEnds) {
    CanvasGroup& group = Group(0.0f);
    tween::Fade(group, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    test.Step(2);
    EXPECT_EQ(group.alpha, 0.0f) << "still waiting";
    group.alpha = 0.6f; // moved by something else before the tween starts
    test.Step(3);       // the delay ends exactly with this frame: start read, nothing gained yet
    EXPECT_NEAR(group.alpha, 0.6f, 1e-4f);
    // Five frames are half of the duration, counted from the end of the delay: 0.6 + 0.5 * 0.4 =
    // 0.8.
    test.Step(5);
    EXPECT_NEAR(group.alpha, 0.8f, 1e-4f) << "half way from 0.6 to 1";
}

TEST_F(TweensTest, ScaledTweensStopWithTimeAndRealTweensRunOn) {
    CanvasGroup& scaled = Group(0.0f);
    CanvasGroup& real = Group(0.0f);
    tween::Fade(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    tween::Fade(real, 1.0f, 1.0f).SetEase(Ease::Linear).SetClock(TweenClock::Real);
    Time::setTimeScale(0.0f);
    test.Step(5);
    EXPECT_EQ(scaled.alpha, 0.0f);
    EXPECT_NEAR(real.alpha, 0.5f, 1e-4f);
    Time::setTimeScale(0.5f);
    // The scaled tween gains 2 * 0.1 * 0.5 = 0.1, while the real one adds a full 0.2 to its 0.5.
    test.Step(2);
    EXPECT_NEAR(scaled.alpha, 0.1f, 1e-4f) << "two frames at half speed";
    EXPECT_NEAR(real.alpha, 0.7f, 1e-4f);
}

TEST_F(TweensTest, DestroyedTargetEndsItsTweensQuietly) {
    auto* image = world().CreateObject("Icon")->AddComponent<Image>();
    CanvasGroup& group = Group(0.0f);
    bool imageDone = false;
    bool groupDone = false;
    tween::Fade(*image, 0.0f, 1.0f).OnComplete([&] { imageDone = true; });
    tween::Fade(group, 1.0f, 1.0f).OnComplete([&] { groupDone = true; });
    test.Step(2);
    // Destroys the whole object, where the next line removes just a component; either has to end
    // the tween.
    world().Destroy(&image->gameObject());
    world().Destroy(&group); // the component alone
    // Fourteen frames in all, more than the ten a tween lasts, so a callback still pending would
    // have fired by now.
    test.Step(12);
    EXPECT_FALSE(imageDone);
    EXPECT_FALSE(groupDone);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweensTest, KillStopsEveryTweenOfAnObjectAndItsComponents) {
    SceneObject* card = world().CreateObject("Card");
    auto* image = card->AddComponent<Image>();
    auto* group = card->AddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    CanvasGroup& other = Group(0.0f);
    int completions = 0;
    tween::Fade(*image, 0.0f, 1.0f).OnComplete([&] { ++completions; });
    tween::Fade(*group, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    tween::Move(card->transform(), Vec3(4, 0, 0), 1.0f);
    tween::Fade(other, 1.0f, 1.0f);
    test.Step(2);
    const float imageAlpha = image->color.a;
    // The three are the image's fade, the group's fade and the move of the transform: killing by
    // object reaches the tweens of its components.
    EXPECT_EQ(tween::Kill(*card), 3);
    test.Step(10);
    EXPECT_EQ(image->color.a, imageAlpha) << "left where it was";
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(other.alpha, 1.0f) << "another object's tween runs on";
}

TEST_F(TweensTest, KillWithCompleteJumpsToTheEndAndCallsBack) {
    CanvasGroup& group = Group(0.0f);
    CanvasGroup& waiting = Group(0.2f);
    int completions = 0;
    tween::Fade(group, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    tween::Fade(waiting, 0.9f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completions; });
    test.Step(1);
    // Made after the step, so Kill meets one tween under way and one that has not yet been
    // stepped. It completes them in the order they were made, which leaves 0.5 and not 1.
    TweenHandle handle = tween::Fade(group, 0.5f, 2.0f);
    EXPECT_EQ(tween::Kill(group, true), 2);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f) << "the later tween wrote last";
    tween::Kill(waiting, true);
    EXPECT_FLOAT_EQ(waiting.alpha, 0.9f) << "a tween still in its delay completes too";
    // One call from the first fade of group and one from waiting; the fade to 0.5 has no callback.
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(handle.IsPlaying());
    handle.Kill(true); // an ended tween: nothing happens
    EXPECT_EQ(completions, 2);
}

TEST_F(TweensTest, TweenMadeByACompletionWaitsForTheNextFrame) {
    CanvasGroup& group = Group(0.0f);
    // The callback adds a tween while the tweens are being stepped. Were the new one moved on in
    // that same frame, the alpha would already be 0.5 after two steps instead of 1.
    tween::Fade(group, 1.0f, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
        tween::Fade(group, 0.0f, 0.2f).SetEase(Ease::Linear);
    });
    test.Step(2);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    test.Step(1);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    test.Step(1);
    EXPECT_NEAR(group.alpha, 0.0f, 1e-4f);
}

TEST_F(TweensTest, ZeroOrBadDurationCompletesAtTheNextStep) {
    // Dividing the elapsed time by 0 or NaN gives no usable fraction, and NaN also slips past a
    // test for "not above zero", so each is tried.
    for (float duration : {0.0f, -1.0f, std::nanf("")}) {
        CanvasGroup& group = Group(0.0f);
        bool done = false;
        tween::Fade(group, 0.7f, duration).OnComplete([&] { done = true; });
        test.Step(1);
        EXPECT_FLOAT_EQ(group.alpha, 0.7f) << duration;
        EXPECT_TRUE(done) << duration;
    }
}

TEST_F(TweensTest, FillColourAndMaterialPropertiesTween) {
    auto* image = world().CreateObject("Bar")->AddComponent<Image>();
    image->fillAmount = 1.0f;
    image->color = Color{0, 0, 0, 1};
    Material material;
    material.SetFloat("_Progress", 2.0f);
    tween::Fill(*image, 0.0f, 1.0f).SetEase(Ease::Linear);
    tween::Recolor(*image, Color{1, 0.5f, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // The world is passed in because this material stands alone, with no object that could lead to
    // one.
    tween::MaterialFloat(world(), material, "_Progress", 4.0f, 1.0f).SetEase(Ease::Linear);
    tween::MaterialFloat(world(), material, "_Frostlevel", 1.0f, 1.0f).SetEase(Ease::Linear);
    // Half way, each value is the mean of its ends: red 0 to 1 gives 0.5, green 0 to 0.5 gives
    // 0.25, and _Progress 2 to 4 gives 3.
    test.Step(5);
    EXPECT_NEAR(image->fillAmount, 0.5f, 1e-4f);
    EXPECT_NEAR(image->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(image->color.g, 0.25f, 1e-4f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(material.GetFloat("_Progress"), 3.0f, 1e-4f);
    EXPECT_NEAR(material.GetFloat("_Frostlevel"), 0.5f, 1e-4f) << "an unset property starts at 0";
}

} // namespace
} // namespace engine::testing
