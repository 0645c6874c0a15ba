/*
 * Checks where a RectTransform ends up, from its anchors, pivot, offset and scale through its
 * parents to canvas units and screen pixels. AddCanvas and AddElement build a small tree in a
 * fresh TestWorld, and ExpectRect compares the rect it reports with one worked out by hand. The
 * expected numbers rest on a 540 x 960 reference canvas unless a test sets its own. Apart from the
 * ViewportFrame test, nothing here steps the world, so rects must follow from the fields as they
 * stand when asked.
 */
#include "engine/ui/RectTransform.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ViewportFrame.h"

#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// The input of one RectTransform. The offset runs from the anchor point to the pivot. The size is
// added to the span between the anchors: with both anchors on one point it is the whole size,
// while anchors 0 and 1 on a 540 wide canvas with -40 give 500. Cases fill the members by
// position, so their order matters.
struct Layout {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f};
    // Last on purpose: most cases leave it out and get no scaling.
    Vec2 scale{1.0f};
};

// The fields are written after the component exists and the parent is already set, so a caller may
// go on changing the returned rect before reading it. The world owns the object.
RectTransform* AddElement(World& world, const std::string& name, SceneObject* parent, const Layout& layout) {
    SceneObject* object = world.CreateObject(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = layout.anchorMin;
    rect->anchorMax = layout.anchorMax;
    rect->pivot = layout.pivot;
    rect->anchoredPosition = layout.anchoredPosition;
    rect->sizeDelta = layout.sizeDelta;
    // Scale belongs to the transform, not to the rect, so it changes what is drawn on the canvas
    // but not the element's own size. Depth stays at 1.
    object->transform().setLocalScale(Vec3(layout.scale, 1.0f));
    return rect;
}

SceneObject* AddCanvas(World& world) {
    SceneObject* object = world.CreateObject("Canvas");
    object->AddComponent<Canvas>();
    return object;
}

// Compares with a tolerance because some canvas sizes have no exact float: 960 / 0.5625 is
// 1706.666 and so on.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

struct LayoutCase {
    std::string name;
    int screenWidth;
    int screenHeight;
    // When false, the element hangs directly on the canvas and the panel member is not read.
    bool hasPanel;
    Layout panel;
    Layout element;
    Rect expected; // screen pixels, origin bottom-left
};

// GoogleTest finds this through the type's namespace and prints the case's name in a failure
// instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const LayoutCase& c) {
    return out << c.name;
}

// Fills the panel slot of cases without one, since the members are given by position.
const Layout kNoPanel{};
// A 200 x 100 panel whose bottom-left corner sits at reference pixel (100, 200).
const Layout kCornerPanel{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 200.0f}, {200.0f, 100.0f}};
// The same size, centred on the canvas: it covers (170, 430) to (370, 530).
const Layout kCentredPanel{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f}};
// A 100 x 100 panel at (100, 100) drawn at twice its size.
const Layout kDoubledPanel{{0.0f, 0.0f},     {0.0f, 0.0f},     {0.0f, 0.0f},
                           {100.0f, 100.0f}, {100.0f, 100.0f}, {2.0f, 2.0f}};

class RectLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Runs once for each case below. The screen size is passed straight to screenRect, so no case
// touches the global resolution.
TEST_P(RectLayoutTest, PlacesTheElementOnScreen) {
    const LayoutCase& c = GetParam();
    ::test::TestWorld test;
    SceneObject* canvas = AddCanvas(test.world());
    SceneObject* parent = canvas;
    if (c.hasPanel) {
        // With the panel as parent, the element's anchors are fractions of the panel and no longer
        // of the canvas.
        parent = &AddElement(test.world(), "Panel", canvas, c.panel)->gameObject();
    }
    const RectTransform* element = AddElement(test.world(), "Element", parent, c.element);
    ExpectRect(element->screenRect(c.screenWidth, c.screenHeight), c.expected);
}

// The expected rects are worked out in canvas units and then multiplied by the screen factor. For
// the element at a panel's right edge, the corner panel spans (100, 200) to (300, 300), so anchor
// (1, 0.5) is (300, 250) and the offset puts the pivot at (310, 250). The size of 20 x 40 gives
// (310, 230) to (330, 270), which the factor 2 turns into (620, 460) to (660, 540). The lambda at
// the end names each test after its case, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"BottomLeftAtReferenceSize",
                   540,
                   960,
                   false,
                   kNoPanel,
                   {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 20.0f}, {100.0f, 50.0f}},
                   {{10.0f, 20.0f}, {110.0f, 70.0f}}},
        LayoutCase{"BottomLeftOnADoubleScreen",
                   1080,
                   1920,
                   false,
                   kNoPanel,
                   {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 20.0f}, {100.0f, 50.0f}},
                   {{20.0f, 40.0f}, {220.0f, 140.0f}}},
        // One factor for both axes, the smaller ratio: nothing is stretched, everything fits.
        LayoutCase{"BottomLeftOnAHalfWidthScreen",
                   270,
                   960,
                   false,
                   kNoPanel,
                   {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 20.0f}, {100.0f, 50.0f}},
                   {{5.0f, 10.0f}, {55.0f, 35.0f}}},
        // Landscape: the canvas is 1706.7 x 960 units at 0.5625 pixels each, so a corner element
        // stays in its corner at its proportions.
        LayoutCase{"TopRightInsetOnALandscapeScreen",
                   960,
                   540,
                   false,
                   kNoPanel,
                   {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -10.0f}, {100.0f, 40.0f}},
                   {{898.125f, 511.875f}, {954.375f, 534.375f}}},
        // A tall phone (9:19.5): the canvas grows taller, an element on the top edge stays there.
        LayoutCase{"StretchedAlongTheTopOfATallScreen",
                   540,
                   1170,
                   false,
                   kNoPanel,
                   {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {-40.0f, 60.0f}},
                   {{20.0f, 1090.0f}, {520.0f, 1150.0f}}},
        LayoutCase{"CentredOnTheCanvas",
                   540,
                   960,
                   false,
                   kNoPanel,
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 50.0f}},
                   {{220.0f, 455.0f}, {320.0f, 505.0f}}},
        LayoutCase{"TopRightInset",
                   1080,
                   1920,
                   false,
                   kNoPanel,
                   {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -10.0f}, {100.0f, 40.0f}},
                   {{860.0f, 1820.0f}, {1060.0f, 1900.0f}}},
        LayoutCase{"StretchedWithMargins",
                   540,
                   960,
                   false,
                   kNoPanel,
                   {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-40.0f, -100.0f}},
                   {{20.0f, 50.0f}, {520.0f, 910.0f}}},
        LayoutCase{"StretchedAlongTheTop",
                   540,
                   960,
                   false,
                   kNoPanel,
                   {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {-40.0f, 60.0f}},
                   {{20.0f, 880.0f}, {520.0f, 940.0f}}},
        LayoutCase{"AnchoredToTheRightEdgeOfAPanel",
                   1080,
                   1920,
                   true,
                   kCornerPanel,
                   {{1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, {20.0f, 40.0f}},
                   {{620.0f, 460.0f}, {660.0f, 540.0f}}},
        LayoutCase{"InTheCornerOfACentredPanel",
                   540,
                   960,
                   true,
                   kCentredPanel,
                   {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 10.0f}, {20.0f, 20.0f}},
                   {{180.0f, 440.0f}, {200.0f, 460.0f}}},
        LayoutCase{"StretchedOverAPanel",
                   540,
                   960,
                   true,
                   kCentredPanel,
                   {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-20.0f, -20.0f}},
                   {{180.0f, 440.0f}, {360.0f, 520.0f}}},
        LayoutCase{"InAScaledPanel",
                   540,
                   960,
                   true,
                   kDoubledPanel,
                   {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 10.0f}, {20.0f, 20.0f}},
                   {{120.0f, 120.0f}, {160.0f, 160.0f}}},
        LayoutCase{"ScaledAroundItsPivot",
                   540,
                   960,
                   false,
                   kNoPanel,
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 50.0f}, {0.5f, 2.0f}},
                   {{245.0f, 430.0f}, {295.0f, 530.0f}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& tested) { return tested.param.name; });

// The local rect has the pivot at its origin: a pivot at a quarter of a 200 wide bar leaves 50 to
// the left and 150 to the right.
TEST(RectTransformTest, LocalRectIsAroundThePivotInOwnUnits) {
    ::test::TestWorld test;
    SceneObject* canvas = AddCanvas(test.world());
    RectTransform* bar =
        AddElement(test.world(), "Bar", canvas,
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.0f}, {0.0f, 0.0f}, {200.0f, 20.0f}});
    // A child stretched over its parent takes the parent's size; the parent's scale does not count.
    bar->transform().setLocalScale(Vec3(3.0f, 3.0f, 1.0f));
    // Anchors on opposite corners with zero size copy the bar's rect, and the pivot in the corner
    // makes the local rect start at (0, 0).
    RectTransform* inner = AddElement(test.world(), "Inner", &bar->gameObject(),
                                      {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});

    ExpectRect(bar->rect(), {{-50.0f, 0.0f}, {150.0f, 20.0f}});
    ExpectRect(inner->rect(), {{0.0f, 0.0f}, {200.0f, 20.0f}});
    // Only here does the scale of 3 show. The bar's pivot is at the canvas centre (270, 480), so
    // its left edge is 270 - 50 * 3 = 120 and its right edge 270 + 150 * 3 = 720.
    ExpectRect(inner->canvasRect(), {{120.0f, 480.0f}, {720.0f, 540.0f}});
}

TEST(RectTransformTest, ObjectsWithoutARectPassTheirParentsRectThrough) {
    ::test::TestWorld test;
    SceneObject* canvas = AddCanvas(test.world());
    // A plain object with no RectTransform. The anchor (1, 1) must still mean the canvas corner
    // (540, 960), not a point on the group.
    SceneObject* group = test->CreateObject("Group", canvas);
    const RectTransform* element =
        AddElement(test.world(), "Element", group,
                   {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {10.0f, 10.0f}});
    ExpectRect(element->canvasRect(), {{530.0f, 950.0f}, {540.0f, 960.0f}});
}

TEST(RectTransformTest, ACanvasWithItsOwnReferenceResolutionScalesFromIt) {
    ::test::TestWorld test;
    SceneObject* canvas = AddCanvas(test.world());
    // On a 540 x 960 screen this reference gives a factor of 0.5, so the offset (100, 200) lands
    // at (50, 100) and the size of 100 becomes 50.
    canvas->GetComponent<Canvas>()->referenceResolution = Vec2(1080.0f, 1920.0f);
    const RectTransform* element =
        AddElement(test.world(), "Element", canvas,
                   {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 200.0f}, {100.0f, 100.0f}});
    ExpectRect(element->screenRect(540, 960), {{50.0f, 100.0f}, {100.0f, 150.0f}});
}

// Covers both ways to change parents: with true the place on the canvas is kept and the fields
// adapt, with false the fields are kept and the place changes.
TEST(RectTransformTest, ReparentingKeepingThePlacementKeepsTheCanvasRect) {
    ::test::TestWorld test;
    SceneObject* canvas = AddCanvas(test.world());
    RectTransform* panel = AddElement(test.world(), "Panel", canvas, kDoubledPanel);
    RectTransform* moved =
        AddElement(test.world(), "Moved", canvas,
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30.0f, -40.0f}, {40.0f, 20.0f}});
    // Taken before the move, since afterwards the rect is measured through the panel.
    const Rect before = moved->canvasRect();

    moved->SetParent(&panel->transform(), true);

    EXPECT_EQ(moved->transform().parent(), &panel->transform());
    ExpectRect(moved->canvasRect(), before);
    // The panel doubles what is inside it, so the child must halve its own scale to look the same.
    EXPECT_NEAR(moved->transform().localScale().x, 0.5f, 1e-6f);

    RectTransform* kept =
        AddElement(test.world(), "Kept", canvas,
                   {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {10.0f, 10.0f}, {20.0f, 20.0f}});
    kept->SetParent(&panel->transform(), false);
    // Compared exactly because the move must leave the field untouched. Read inside the panel at
    // (100, 100) with scale 2, the offset of 10 lands at 100 + 10 * 2 = 120.
    EXPECT_EQ(kept->anchoredPosition, Vec2(10.0f, 10.0f));
    ExpectRect(kept->canvasRect(), {{120.0f, 120.0f}, {160.0f, 160.0f}});
}

// A frame places its children by fractions of the canvas whatever the screen's shape, while a
// child keeps its size in canvas units (round things stay round).
TEST(RectTransformTest, AViewportFramePlacesChildrenByFractionsOfTheCanvasAtTheirOwnSize) {
    // Hides engine::Screen inside this test, which is why the calls that set the resolution spell
    // out the namespace.
    struct Screen {
        int width;
        int height;
    };
    // The reference shape, a landscape screen and a tall one, with factors 1, 0.5625 and 1.
    for (const Screen screen : {Screen{540, 960}, Screen{960, 540}, Screen{540, 1170}}) {
        // Set before the world is built, so that the frame, which is told no size by the test,
        // works with the same screen that screenRect is given below.
        engine::Screen::SetResolution(screen.width, screen.height);
        ::test::TestWorld test;
        SceneObject* canvas = AddCanvas(test.world());
        RectTransform* frame =
            AddElement(test.world(), "Frame", canvas,
                       {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}});
        frame->gameObject().AddComponent<ViewportFrame>();
        // The pivot is in the middle, so the offset (0.25, 0.75) places the child's centre. That
        // is why the checks compare centres and not corners.
        const RectTransform* child =
            AddElement(test.world(), "Child", &frame->gameObject(),
                       {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {40.0f, 40.0f}});
        test.Step();
        const Rect onScreen = child->screenRect(screen.width, screen.height);
        // Asks the canvas for its factor so the size check follows its rule. On 960 x 540 the
        // child is 40 * 0.5625 = 22.5 pixels wide, with its centre at (240, 405).
        const float factor = canvas->GetComponent<Canvas>()->ScaleFactor(
            Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)));
        EXPECT_NEAR(onScreen.center().x, 0.25f * static_cast<float>(screen.width), 1e-2f) << screen.width;
        EXPECT_NEAR(onScreen.center().y, 0.75f * static_cast<float>(screen.height), 1e-2f) << screen.width;
        EXPECT_NEAR(onScreen.size().x, 40.0f * factor, 1e-2f) << screen.width;
        EXPECT_NEAR(onScreen.size().y, 40.0f * factor, 1e-2f) << screen.width;
    }
    // The resolution is global and outlives the worlds, so it is put back for later tests. Keep
    // the checks above as EXPECT: an ASSERT would return early and skip this line.
    engine::Screen::SetResolution(540, 960);
}

} // namespace
} // namespace engine::testing
