/*
 * Loads a character template from JSON, makes two copies of it and sets one walking, to show that
 * a body named by path in the template becomes a reference into each copy. The trigger goes to the
 * walking copy's Animator; stepping the world lets its AnimatorPose move the body, while the other
 * copy has to stay exactly as authored.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorPose.h"
#include "engine/content/ContentLoader.h"

#include "tests/support/TestWorld.h"

namespace {

using Kind = engine::ContentLoader::DocumentKind;

// As the characters' templates declare it: the body named by path, the animator found beside it.
constexpr const char* kTemplate = R"({"name": "Walker", "components": [
    {"type": "Animator"},
    {"type": "AnimatorPose", "body": "Walker/Body", "bobHeight": 0.2, "frozenHold": 1.5}],
    "children": [{"name": "Body", "position": [0, 0.1, 0]}]})";

TEST(AnimatorPoseContentTest, EachCopyOfATemplatePosesItsOwnBody) {
    test::TestWorld world;
    engine::ContentLoader loader(world.world());
    ASSERT_TRUE(loader.LoadDocuments({{"templates/walker.json", Kind::Template, kTemplate},
                                      {"scene.json", Kind::Scene, R"({"objects": []})"}}))
        << loader.ErrorReport();
    const engine::SceneObject* original = world->FindTemplate("Walker");
    ASSERT_NE(original, nullptr);
    engine::SceneObject* walking = world->Instantiate(*original, engine::Vec3{0, 0, 0});
    engine::SceneObject* standing = world->Instantiate(*original, engine::Vec3{5, 0, 0});
    auto* pose = walking->GetComponent<engine::AnimatorPose>();
    EXPECT_FLOAT_EQ(pose->bobHeight, 0.2f);
    EXPECT_FLOAT_EQ(pose->frozenHold, 1.5f);
    engine::SceneObject* walkingBody = &walking->transform().Find("Body")->gameObject();
    engine::SceneObject* standingBody = &standing->transform().Find("Body")->gameObject();
    ASSERT_EQ(pose->body.get(), walkingBody) << "the reference points into the copy";

    walking->GetComponent<engine::Animator>()->SetTrigger("move");
    // The bob rises and falls, so the peak over 30 steps is kept rather than one sample that could
    // miss it. The body rests at 0.1 and bobs by 0.2, so the peak should be 0.3.
    float highest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        highest = std::max(highest, walkingBody->transform().localPosition().y);
    }
    EXPECT_NEAR(highest, 0.1f + 0.2f, 0.01f) << "bobs from its authored rest by the authored height";
    EXPECT_EQ(standingBody->transform().localPosition(), engine::Vec3(0.0f, 0.1f, 0.0f));
    EXPECT_EQ(standing->GetComponent<engine::AnimatorPose>()->state(), engine::PoseState::Idle);
    // The bob belongs to the child body; the walking copy's root stays where it was placed.
    EXPECT_EQ(walking->transform().position(), engine::Vec3(0.0f));
}

} // namespace
