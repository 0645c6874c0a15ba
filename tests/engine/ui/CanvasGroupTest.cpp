/*
 * Checks how opacity and input flags of nested groups combine for an element below them, and that
 * the draw list carries the same opacity. The fixture builds one leaf under two groups; the tests
 * change the groups, then ask CanvasGroup::Of or collect the draw commands again. No frame is
 * stepped in between, so both must work from the current field values.
 */
#include "engine/ui/CanvasGroup.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// Canvas > Outer (group) > Inner (group) > Leaf (image and label).
class CanvasGroupTest : public ::testing::Test {
protected:
    CanvasGroupTest() {
        SceneObject* canvas = world().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        outer = world().CreateObject("Outer", canvas)->AddComponent<CanvasGroup>();
        inner = world().CreateObject("Inner", &outer->gameObject())->AddComponent<CanvasGroup>();
        SceneObject* leaf = world().CreateObject("Leaf", &inner->gameObject());
        leaf->AddComponent<RectTransform>();
        image = leaf->AddComponent<Image>();
        // An alpha other than 1 shows whether the group's opacity multiplies the image's own or
        // replaces it.
        image->color = Color{1, 1, 1, 0.8f};
        label = leaf->AddComponent<Text>();
        label->text = "Leaf";
    }
    World& world() { return test.world(); }
    // Starts from an empty list on each call, so the command counts belong to one collection at
    // the reference size.
    UiDrawList Draw() {
        UiDrawList list;
        CollectUi(world(), 540, 960, list);
        return list;
    }

    ::test::TestWorld test;
    CanvasGroup* outer;
    CanvasGroup* inner;
    Image* image;
    Text* label;
};

TEST_F(CanvasGroupTest, NestedGroupsMultiplyOpacityAndCombineFlags) {
    struct Case {
        std::string name;
        float outerAlpha;
        bool outerInteractable;
        bool outerBlocks;
        bool innerEnabled;
        bool innerIgnoresParents;
        float innerAlpha;
        CanvasGroup::Effect expected;
    };
    // Opacities multiply, 0.5 * 0.5 = 0.25, after each is limited to 1: 3.0 and 0.5 give 0.5, not
    // 1.5. The disabled inner group has alpha 0, which would hide the leaf if it counted.
    const Case cases[] = {
        {"both count", 0.5f, true, true, true, false, 0.5f, {0.25f, true, true}},
        {"outer switches the branch off", 1.0f, false, false, true, false, 1.0f, {1.0f, false, false}},
        {"inner ignores the outer group", 0.1f, false, false, true, true, 0.5f, {0.5f, true, true}},
        {"a disabled group counts for nothing", 0.5f, true, true, false, false, 0.0f, {0.5f, true, true}},
        {"alpha above 1 is read as 1", 3.0f, true, true, true, false, 0.5f, {0.5f, true, true}},
    };
    // Each round sets all six group fields, so no value carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        outer->alpha = c.outerAlpha;
        outer->interactable = c.outerInteractable;
        outer->blocksRaycasts = c.outerBlocks;
        inner->setEnabled(c.innerEnabled);
        inner->ignoreParentGroups = c.innerIgnoresParents;
        inner->alpha = c.innerAlpha;
        const CanvasGroup::Effect effect = CanvasGroup::Of(image->gameObject());
        EXPECT_FLOAT_EQ(effect.alpha, c.expected.alpha);
        EXPECT_EQ(effect.interactable, c.expected.interactable);
        EXPECT_EQ(effect.blocksRaycasts, c.expected.blocksRaycasts);
        // The drawn colours carry the same opacity.
        const UiDrawList list = Draw();
        // One command for the image, then one for the label. The indexing below needs both, hence
        // the assert.
        ASSERT_EQ(list.commands.size(), 2u);
        // In the first case this is 0.8 * 0.25 = 0.2, while the label, opaque by itself, gets
        // 0.25.
        EXPECT_FLOAT_EQ(list.commands[0].color.a, 0.8f * c.expected.alpha);
        EXPECT_FLOAT_EQ(list.commands[1].color.a, c.expected.alpha);
    }
}

TEST_F(CanvasGroupTest, FullyTransparentBranchDrawsNothingAndButtonTintMultiplies) {
    outer->alpha = 0.0f;
    // A zero opacity leaves out the commands altogether instead of adding invisible ones.
    EXPECT_TRUE(Draw().commands.empty());
    outer->alpha = 1.0f;
    image->color = Color{1.0f, 0.5f, 1.0f, 1.0f};
    // Tint and colour multiply per channel, alpha included: green becomes 0.5 * 0.5 = 0.25.
    image->tint = Color{0.5f, 0.5f, 0.5f, 0.5f};
    const UiDrawList list = Draw();
    ASSERT_FALSE(list.commands.empty());
    EXPECT_FLOAT_EQ(list.commands[0].color.r, 0.5f);
    EXPECT_FLOAT_EQ(list.commands[0].color.g, 0.25f);
    EXPECT_FLOAT_EQ(list.commands[0].color.a, 0.5f);
}

} // namespace
} // namespace engine::testing
