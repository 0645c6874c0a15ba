/*
 * Builds small canvases in a TestWorld, runs CollectUi over them for a given screen size and
 * compares the resulting UiDrawList with what should be drawn. AddCanvas, AddBox, AddImage and
 * AddText set up the hierarchy, and Drawn reduces the commands to readable names for the tests
 * about order and visibility. The fill and font tests read the commands themselves, since they
 * check pixel rectangles and sizes. The last test keeps one list across two collections.
 */
#include "engine/ui/UiDrawList.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// The Canvas keeps its default reference resolution. The numbers expected below rest on that: one
// reference pixel is one screen pixel at 540 x 960 and two at 1080 x 1920.
SceneObject* AddCanvas(World& world, const std::string& name = "Canvas") {
    SceneObject* object = world.CreateObject(name);
    object->AddComponent<Canvas>();
    return object;
}

// A 200 x 40 element with its bottom-left corner at reference pixel (100, 100).
RectTransform* AddBox(World& world, const std::string& name, SceneObject* parent) {
    SceneObject* object = world.CreateObject(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    // With both anchors and the pivot on the same corner, anchoredPosition is that corner and
    // sizeDelta the full size. The box runs from (100, 100) to (300, 140), which a 1080 x 1920
    // screen doubles to (200, 200) and (600, 280).
    rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.0f);
    rect->anchoredPosition = Vec2(100.0f, 100.0f);
    rect->sizeDelta = Vec2(200.0f, 40.0f);
    return rect;
}

Image* AddImage(World& world, const std::string& name, SceneObject* parent) {
    return AddBox(world, name, parent)->gameObject().AddComponent<Image>();
}

Text* AddText(World& world, const std::string& name, SceneObject* parent) {
    Text* text = AddBox(world, name, parent)->gameObject().AddComponent<Text>();
    // The name doubles as the text, so it should not be empty: Drawn takes a command without text
    // for an image.
    text->text = name;
    return text;
}

// Images are told apart by their sprite name in these tests, texts by their text.
std::vector<std::string> Drawn(World& world) {
    UiDrawList list;
    CollectUi(world, 540, 960, list);
    std::vector<std::string> names;
    for (const UiDrawCommand& command : list.commands) {
        names.push_back(command.text.empty() ? "image " + command.sprite : "text " + command.text);
    }
    return names;
}

TEST(UiDrawListTest, DrawsInHierarchyOrderParentsFirst) {
    ::test::TestWorld test;
    World& world = test.world();
    SceneObject* first = AddCanvas(world, "First");
    AddImage(world, "Back", first)->sprite = "back";
    Image* panel = AddImage(world, "Panel", first);
    panel->sprite = "panel";
    AddText(world, "Label", &panel->gameObject());
    AddImage(world, "Badge", &panel->gameObject())->sprite = "badge";
    AddImage(world, "Front", first)->sprite = "front";
    SceneObject* second = AddCanvas(world, "Second");
    AddImage(world, "Overlay", second)->sprite = "overlay";
    // Created last but a child of the first canvas: drawn with it, before the second canvas.
    AddImage(world, "Late", first)->sprite = "late";

    EXPECT_EQ(Drawn(world),
              (std::vector<std::string>{"image back", "image panel", "text Label", "image badge",
                                        "image front", "image late", "image overlay"}));
}

TEST(UiDrawListTest, SkipsWhatIsNotShown) {
    ::test::TestWorld test;
    World& world = test.world();
    SceneObject* canvas = AddCanvas(world);
    AddImage(world, "Shown", canvas)->sprite = "shown";
    Image* hidden = AddImage(world, "Hidden", canvas);
    hidden->sprite = "hidden";
    AddImage(world, "Under Hidden", &hidden->gameObject())->sprite = "under hidden";
    // Deactivating the object must also hide its child, although the child itself was not
    // deactivated.
    hidden->gameObject().SetActive(false);
    AddImage(world, "Disabled", canvas)->setEnabled(false);
    AddImage(world, "Off Canvas", nullptr)->sprite = "off canvas";
    Image* doomed = AddImage(world, "Doomed", canvas);
    doomed->sprite = "doomed";

    EXPECT_EQ(Drawn(world), (std::vector<std::string>{"image shown", "image doomed"}));
    // Destruction is carried out by the frame, not at the call, so a step comes before the second
    // look.
    world.Destroy(&doomed->gameObject());
    test.Step();
    EXPECT_EQ(Drawn(world), (std::vector<std::string>{"image shown"}));
}

TEST(UiDrawListTest, AnObjectsImageAndTextComeInComponentOrder) {
    ::test::TestWorld test;
    World& world = test.world();
    // The Text is added before the Image, so its command comes first; a fixed order of images
    // before texts would fail here.
    Text* label = AddText(world, "Label", AddCanvas(world));
    label->gameObject().AddComponent<Image>()->sprite = "rounded";
    EXPECT_EQ(Drawn(world), (std::vector<std::string>{"text Label", "image rounded"}));
}

// expectedRight is 200 + 400 * amount with the amount held between 0 and 1, or 600 when the fill
// method is None.
struct FillCase {
    std::string name;
    FillMethod method;
    float amount;
    float expectedRight; // screen pixels on a 1080 x 1920 screen; the box spans 200 to 600
};

std::ostream& operator<<(std::ostream& out, const FillCase& c) {
    return out << c.name;
}

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, KeepsTheLeftPartOfTheRect) {
    const FillCase& c = GetParam();
    ::test::TestWorld test;
    Image* image = AddImage(test.world(), "Fill", AddCanvas(test.world()));
    image->fillMethod = c.method;
    image->fillAmount = c.amount;
    image->color = Color{0.2f, 0.4f, 0.6f, 0.8f};
    image->sprite = "rounded";

    UiDrawList list;
    CollectUi(test.world(), 1080, 1920, list);
    // One command is expected even for an empty fill: its rectangle has no width, with both edges
    // at 200, but it is not dropped.
    ASSERT_EQ(list.commands.size(), 1u);
    const UiDrawCommand& command = list.commands[0];
    EXPECT_FLOAT_EQ(command.rect.min.x, 200.0f);
    EXPECT_FLOAT_EQ(command.rect.max.x, c.expectedRight);
    EXPECT_FLOAT_EQ(command.rect.min.y, 200.0f);
    EXPECT_FLOAT_EQ(command.rect.max.y, 280.0f);
    EXPECT_EQ(command.color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(command.sprite, "rounded");
    EXPECT_TRUE(command.text.empty());
}

// A quarter gives 200 + 400 * 0.25 = 300. An amount of -0.5 is treated as 0 and 1.5 as 1, so the
// edge stays within the box. With None the amount of 0.25 has no effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFillTest,
    ::testing::Values(FillCase{"Empty", FillMethod::Horizontal, 0.0f, 200.0f},
                      FillCase{"Quarter", FillMethod::Horizontal, 0.25f, 300.0f},
                      FillCase{"TwoThirds", FillMethod::Horizontal, 2.0f / 3.0f,
                               200.0f + 400.0f * 2.0f / 3.0f},
                      FillCase{"Full", FillMethod::Horizontal, 1.0f, 600.0f},
                      FillCase{"BelowZeroIsEmpty", FillMethod::Horizontal, -0.5f, 200.0f},
                      FillCase{"AboveOneIsFull", FillMethod::Horizontal, 1.5f, 600.0f},
                      FillCase{"NoFillMethodDrawsItWhole", FillMethod::None, 0.25f, 600.0f}),
    [](const ::testing::TestParamInfo<FillCase>& tested) { return tested.param.name; });

struct FontCase {
    std::string name;
    int screenWidth;
    int screenHeight;
    float elementScale;
    float expectedSize;
};

std::ostream& operator<<(std::ostream& out, const FontCase& c) {
    return out << c.name;
}

class TextCommandTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(TextCommandTest, ScalesTheFontWithTheCanvasAndTheElement) {
    const FontCase& c = GetParam();
    ::test::TestWorld test;
    World& world = test.world();
    RectTransform* group = AddBox(world, "Group", AddCanvas(world));
    group->anchoredPosition = Vec2(0.0f);
    // The scale sits on the parent, not on the label, so the half-scaled case passes only if scale
    // is inherited down the hierarchy.
    group->transform().setLocalScale(Vec3(c.elementScale, c.elementScale, 1.0f));
    Text* label = AddText(world, "12/100", &group->gameObject());
    label->fontSize = 24.0f;
    label->color = Color{1.0f, 0.9f, 0.2f, 1.0f};
    label->alignment = TextAlignment{HorizontalTextAlignment::Left, VerticalTextAlignment::Top};

    UiDrawList list;
    CollectUi(world, c.screenWidth, c.screenHeight, list);
    ASSERT_EQ(list.commands.size(), 1u);
    const UiDrawCommand& command = list.commands[0];
    EXPECT_EQ(command.text, "12/100");
    EXPECT_FLOAT_EQ(command.fontSize, c.expectedSize);
    EXPECT_EQ(command.color, label->color);
    EXPECT_EQ(command.alignment, label->alignment);
    EXPECT_TRUE(command.sprite.empty());
}

// The size is fontSize * canvas scale * element scale. 1080 x 960 gives ratios of 2 across and 1
// down; the smaller one counts, so 24 stays 24. The half-scaled element on the double screen gives
// 24 * 2 * 0.5 = 24.
INSTANTIATE_TEST_SUITE_P(Cases, TextCommandTest,
                         ::testing::Values(FontCase{"ReferenceScreen", 540, 960, 1.0f, 24.0f},
                                           FontCase{"DoubleScreen", 1080, 1920, 1.0f, 48.0f},
                                           FontCase{"WideScreenUsesTheSmallerRatio", 1080, 960, 1.0f, 24.0f},
                                           FontCase{"HalfScaledElement", 1080, 1920, 0.5f, 24.0f}),
                         [](const ::testing::TestParamInfo<FontCase>& tested) { return tested.param.name; });

TEST(UiDrawListTest, ReusedListShrinksToWhatIsShownNow) {
    ::test::TestWorld test;
    World& world = test.world();
    SceneObject* canvas = AddCanvas(world);
    AddImage(world, "A", canvas)->sprite = "a";
    Image* b = AddImage(world, "B", canvas);
    b->sprite = "b";
    AddText(world, "C", canvas);

    UiDrawList list;
    CollectUi(world, 540, 960, list);
    ASSERT_EQ(list.commands.size(), 3u);
    // Hiding the middle element moves the text from slot 2 into slot 1, which held "b" before. A
    // collection that appended, or kept old fields in a slot, would show it here.
    b->gameObject().SetActive(false);
    CollectUi(world, 540, 960, list);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].sprite, "a");
    // The slot that held an image now holds the text, with no sprite left over.
    EXPECT_EQ(list.commands[1].text, "C");
    EXPECT_TRUE(list.commands[1].sprite.empty());
}

} // namespace
} // namespace engine::testing
