/*
 * Drives on-screen sticks with simulated fingers and checks the values they report, where their
 * centre and knob go, and which finger they hold. A test makes a stick, sets its fields, then
 * alternates touch changes with Step, because the stick's readings are checked after the world has
 * run a frame. Two tables cover the arithmetic: one for modes, axes, snapping and dead zone, one
 * for screen and canvas scaling. The other tests cover release, cancelling, overlapping sticks,
 * registration as interface and the order of updates within a frame.
 */
#include "engine/ui/Joystick.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/input/PointerOverInterface.h"
#include "engine/ui/Canvas.h"

#include "tests/support/TouchWorld.h"

namespace {

using engine::AxisOptions;
using engine::Joystick;
using engine::JoystickType;
using engine::Vec2;

// Used for pixel positions as well as for values between -1 and 1, so the positions must come out
// almost exact too.
constexpr float kTolerance = 1e-5f;

class JoystickTest : public ::testing::Test {
protected:
    // A stick resting at (270, 220) with radius 100 on the default 540 x 960 screen.
    Joystick& MakeStick(engine::SceneObject* parent = nullptr) {
        // A null parent makes a stick without a canvas above it; the scale tests pass a canvas to
        // get its reference resolution instead.
        engine::SceneObject* object = world().CreateObject("Stick", parent);
        return *object->AddComponent<Joystick>();
    }
    // Lands a finger at `from`, steps, drags it to `to`, steps.
    void Drag(const Vec2& from, const Vec2& to, int finger = 0) {
        // The step after the press lets the stick take the finger where it lands. Without it the
        // stick would first see the finger at `to`, and a floating stick would have no offset to
        // report.
        touch.Press(from, finger);
        touch.Step();
        touch.Move(to, finger);
        touch.Step();
    }
    engine::World& world() { return touch.world(); }
    engine::PointerOverInterface& pointer() { return world().GetService<engine::PointerOverInterface>(); }

    test::TouchWorld touch;
};

// `direction` and the two axis values are listed apart because they can differ: a snapped diagonal
// reads 1 on both axes, while its direction is scaled back to length 1. `held` tells a stick that
// reads zero under a finger from one that did not take the finger.
struct DragCase {
    const char* name;
    JoystickType mode;
    AxisOptions axes;
    bool snapX;
    bool snapY;
    float deadZone;
    Vec2 from;
    Vec2 to;
    bool held;
    Vec2 direction;
    float horizontal;
    float vertical;
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class JoystickDrag : public JoystickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDrag, ReportsTheKnobOffsetOverTheRadius) {
    const DragCase& c = GetParam();
    Joystick& stick = MakeStick();
    stick.joystickType = c.mode;
    stick.axisOptions = c.axes;
    stick.snapX = c.snapX;
    stick.snapY = c.snapY;
    stick.deadZone = c.deadZone;
    // Limits where a floating stick accepts a finger: a press at y = 500 is inside, one at y = 601
    // is just outside. The fixed cases depend on the circle around the centre instead.
    stick.zoneMax = {540, 600};

    Drag(c.from, c.to);

    EXPECT_EQ(stick.isHeld(), c.held);
    EXPECT_NEAR(stick.Horizontal(), c.horizontal, kTolerance);
    EXPECT_NEAR(stick.Vertical(), c.vertical, kTolerance);
    EXPECT_NEAR(stick.Direction().x, c.direction.x, kTolerance);
    EXPECT_NEAR(stick.Direction().y, c.direction.y, kTolerance);
    // Holds for all cases, snapped ones included: a diagonal must not be stronger than a straight
    // push.
    EXPECT_LE(glm::length(stick.Direction()), 1.0f + kTolerance);
}

constexpr AxisOptions kBoth = AxisOptions::Both;
constexpr JoystickType kFixed = JoystickType::Fixed;
// One over the square root of two, the length of each part of a diagonal unit vector.
constexpr float kHalfRoot2 = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Joystick, JoystickDrag,
    ::testing::Values(
        DragCase{"FixedHalfRight",
                 kFixed,
                 kBoth,
                 false,
                 false,
                 0,
                 {270, 220},
                 {320, 220},
                 true,
                 {0.5f, 0},
                 0.5f,
                 0},
        DragCase{"FixedDiagonal",
                 kFixed,
                 kBoth,
                 false,
                 false,
                 0,
                 {270, 220},
                 {330, 140},
                 true,
                 {0.6f, -0.8f},
                 0.6f,
                 -0.8f},
        DragCase{"BeyondTheRadiusIsClamped",
                 kFixed,
                 kBoth,
                 false,
                 false,
                 0,
                 {270, 220},
                 {270, 520},
                 true,
                 {0, 1},
                 0,
                 1},
        DragCase{"PressOutsideTheFixedCircleIsNotTaken",
                 kFixed,
                 kBoth,
                 false,
                 false,
                 0,
                 {270, 321},
                 {270, 221},
                 false,
                 {0, 0},
                 0,
                 0},
        DragCase{"PressOnTheRimIsTaken",
                 kFixed,
                 kBoth,
                 false,
                 false,
                 0,
                 {370, 220},
                 {370, 220},
                 true,
                 {1, 0},
                 1,
                 0},
        DragCase{"HorizontalOnly",
                 kFixed,
                 AxisOptions::Horizontal,
                 false,
                 false,
                 0,
                 {270, 220},
                 {330, 300},
                 true,
                 {0.6f, 0},
                 0.6f,
                 0},
        DragCase{"VerticalOnly",
                 kFixed,
                 AxisOptions::Vertical,
                 false,
                 false,
                 0,
                 {270, 220},
                 {330, 300},
                 true,
                 {0, 0.8f},
                 0,
                 0.8f},
        DragCase{
            "NoAxis", kFixed, AxisOptions::None, false, false, 0, {270, 220}, {330, 300}, true, {0, 0}, 0, 0},
        // A restricted axis is dropped before the clamp: the allowed axis alone decides the length.
        DragCase{"HorizontalOnlyIsClampedOnItsOwn",
                 kFixed,
                 AxisOptions::Horizontal,
                 false,
                 false,
                 0,
                 {270, 220},
                 {330, 400},
                 true,
                 {0.6f, 0},
                 0.6f,
                 0},
        // (1, 0.2) is longer than 1: the direction is scaled back, the axis values are not.
        DragCase{"SnapXRoundsAndLeavesY",
                 kFixed,
                 kBoth,
                 true,
                 false,
                 0,
                 {270, 220},
                 {330, 240},
                 true,
                 {0.98058068f, 0.19611614f},
                 1,
                 0.2f},
        DragCase{
            "SnapSmallDriftToZero", kFixed, kBoth, true, true, 0, {270, 220}, {330, 240}, true, {1, 0}, 1, 0},
        DragCase{"SnapNegative", kFixed, kBoth, true, true, 0, {270, 220}, {200, 180}, true, {-1, 0}, -1, 0},
        DragCase{"SnappedDiagonalIsScaledBackToLengthOne",
                 kFixed,
                 kBoth,
                 true,
                 true,
                 0,
                 {270, 220},
                 {340, 290},
                 true,
                 {kHalfRoot2, kHalfRoot2},
                 1,
                 1},
        DragCase{"InsideTheDeadZoneReadsZero",
                 kFixed,
                 kBoth,
                 false,
                 false,
                 0.2f,
                 {270, 220},
                 {285, 220},
                 true,
                 {0, 0},
                 0,
                 0},
        DragCase{"PastTheDeadZoneReadsTheFullOffset",
                 kFixed,
                 kBoth,
                 false,
                 false,
                 0.2f,
                 {270, 220},
                 {300, 220},
                 true,
                 {0.3f, 0},
                 0.3f,
                 0},
        DragCase{"FloatingStartsWhereTheFingerLands",
                 JoystickType::Floating,
                 kBoth,
                 false,
                 false,
                 0,
                 {100, 500},
                 {150, 500},
                 true,
                 {0.5f, 0},
                 0.5f,
                 0},
        DragCase{"FloatingOutsideItsZoneIsNotTaken",
                 JoystickType::Floating,
                 kBoth,
                 false,
                 false,
                 0,
                 {100, 601},
                 {150, 601},
                 false,
                 {0, 0},
                 0,
                 0},
        DragCase{"DynamicStartsWhereTheFingerLands",
                 JoystickType::Dynamic,
                 kBoth,
                 false,
                 false,
                 0,
                 {100, 500},
                 {100, 450},
                 true,
                 {0, -0.5f},
                 0,
                 -0.5f}),
    [](const auto& test) { return std::string(test.param.name); });

// Dragged past the rim and back: a floating stick stays where it landed, a dynamic one has followed.
TEST(JoystickModes, DynamicFollowsTheFingerPastTheRadiusFloatingDoesNot) {
    struct Case {
        JoystickType mode;
        float centreAfterPull;
        float horizontalAfterReturn;
    };
    // The finger lands at x = 100, goes to 300 and returns to 200. The floating centre stays at
    // 100, so the return still leaves an offset of 100, a full push. The dynamic centre is drawn
    // along to 300 - 100 = 200, so the finger ends right on it and the stick reads 0.
    for (const Case& c :
         {Case{JoystickType::Floating, 100.0f, 1.0f}, Case{JoystickType::Dynamic, 200.0f, 0.0f}}) {
        // Names the mode in failure messages by its saved form, since the two rounds share the
        // same checks.
        SCOPED_TRACE(engine::FieldCodec<JoystickType>::Save(c.mode).dump());
        // A new world for each round, so the finger still down at the end of one does not reach
        // the next.
        test::TouchWorld touch;
        Joystick& stick = *touch.world().CreateObject("Stick")->AddComponent<Joystick>();
        stick.joystickType = c.mode;
        touch.Press({100, 500});
        touch.Step();
        touch.Move({300, 500});
        touch.Step();
        EXPECT_NEAR(stick.Horizontal(), 1.0f, kTolerance);
        EXPECT_NEAR(stick.screenCenter().x, c.centreAfterPull, kTolerance);
        // The knob stops at the rim: with a floating stick it shows at 200 although the finger is
        // at 300. With a dynamic stick the rim lies at 300, right under the finger.
        EXPECT_NEAR(stick.handlePosition().x, c.centreAfterPull + 100.0f, kTolerance);
        touch.Move({200, 500});
        touch.Step();
        EXPECT_NEAR(stick.Horizontal(), c.horizontalAfterReturn, kTolerance);
    }
}

// Both ways of ending a touch must leave the stick in the same state, so one body runs for each of
// them.
TEST(JoystickModes, ReleasingOrCancellingReturnsToZeroAndTheRestingPlace) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "released");
        test::TouchWorld touch;
        Joystick& stick = *touch.world().CreateObject("Stick")->AddComponent<Joystick>();
        stick.joystickType = JoystickType::Floating;
        touch.Press({100, 500});
        touch.Step();
        touch.Move({100, 560});
        touch.Step();
        // Asserted first, because the zeros expected below would also hold for a stick that had
        // not taken the finger: 60 up over a radius of 100 is 0.6.
        ASSERT_NEAR(stick.Vertical(), 0.6f, kTolerance);
        ASSERT_EQ(stick.screenCenter(), Vec2(100, 500));
        cancel ? touch.Cancel({100, 560}) : touch.Release({100, 560});
        touch.Step();
        EXPECT_FALSE(stick.isHeld());
        EXPECT_EQ(stick.Direction(), Vec2(0, 0));
        // The floating centre goes from the landing point back to the place where the stick rests,
        // and the knob goes with it.
        EXPECT_EQ(stick.screenCenter(), Vec2(270, 220));
        EXPECT_EQ(stick.handlePosition(), Vec2(270, 220));
    }
}

// Registration follows the hold in both directions: it starts when the stick takes a finger and
// ends on release or when the stick is disabled. At rest the stick's area must not count as
// interface.
TEST_F(JoystickTest, ItsAreaCountsAsInterfaceOnlyWhileAFingerHoldsIt) {
    Joystick& stick = MakeStick();
    EXPECT_FALSE(pointer().IsRegistered(&stick));
    // A finger id other than the default 0 shows that the stick keeps the id of the finger it
    // took.
    touch.Press({280, 230}, 3);
    touch.Step();
    ASSERT_TRUE(stick.isHeld());
    EXPECT_EQ(stick.fingerId(), 3);
    EXPECT_TRUE(pointer().IsRegistered(&stick));
    EXPECT_TRUE(pointer().IsPointerOverInterface(3));
    // The registered area is the square around the circle: 270 - 100 = 170 and 220 - 100 = 120.
    // This corner is about 141 from the centre, so a press there would not be taken by the stick,
    // yet it counts as interface.
    EXPECT_TRUE(pointer().IsPointOverInterface({170, 120})) << "corner of the stick's square";
    EXPECT_FALSE(pointer().IsPointOverInterface({169, 120}));
    touch.Release({280, 230}, 3);
    touch.Step();
    EXPECT_FALSE(pointer().IsRegistered(&stick));

    touch.Press({280, 230});
    touch.Step();
    ASSERT_TRUE(pointer().IsRegistered(&stick));
    // No step follows: disabling must drop the finger and the registration at once, as a disabled
    // component may get no further update in which to do it.
    stick.setEnabled(false);
    EXPECT_FALSE(pointer().IsRegistered(&stick)) << "a disabled stick lets go";
    EXPECT_FALSE(stick.isHeld());
}

TEST_F(JoystickTest, AFingerOnOneStickIsNotTakenByAnOverlappingOne) {
    Joystick& first = MakeStick();
    Joystick& second = MakeStick();
    // The circles now overlap, with their centres 30 apart.
    second.center = {300, 220};
    // Inside both circles, 20 from the first centre and 10 from the second. The stick made first
    // takes the finger even though the other one is nearer.
    touch.Press({290, 220});
    touch.Step();
    EXPECT_TRUE(first.isHeld());
    EXPECT_FALSE(second.isHeld());
    // A second finger inside only the second stick's circle goes to it.
    touch.Press({395, 220}, 1);
    // The first finger is still down. The new one is 125 from the first centre and 95 from the
    // second, so it lies within reach of the second stick alone.
    touch.Step();
    EXPECT_TRUE(second.isHeld());
    EXPECT_EQ(second.fingerId(), 1);
}

// A component that updates before the stick must still read this frame's value. If the stick
// refreshed itself in its own Update, the reader would see the old value and record 0 and then
// 0.5.
TEST_F(JoystickTest, ValuesAreCurrentForUpdatesOfTheSameFrame) {
    struct Reader : engine::Component {
        engine::Ref<Joystick> stick;
        std::vector<float> seen;
        // Adds one value per frame, so the vector shows what other components could read in each
        // step.
        void Update() override { seen.push_back(stick->Horizontal()); }
    };
    // Made before the stick, so that its Update runs first.
    auto* reader = world().CreateObject("Reader")->AddComponent<Reader>();
    reader->stick = &MakeStick();
    // A press alone is enough: a fixed stick measures from its centre, so landing 50 to the right
    // reads 0.5 without a drag.
    touch.Press({320, 220});
    touch.Step();
    touch.Release({320, 220});
    touch.Step();
    EXPECT_EQ(reader->seen, (std::vector<float>{0.5f, 0.0f}));
}

// `press` and `drag` are screen pixels, while the stick's centre and radius are in reference
// units. `canvasReference` is read only when `underCanvas` is set.
struct ScaleCase {
    const char* name;
    Vec2 screen;
    bool underCanvas;
    Vec2 canvasReference;
    Vec2 press;
    Vec2 drag;
    float horizontal;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class JoystickScale : public JoystickTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(JoystickScale, PlacesAndLengthsFollowTheReferenceResolution) {
    const ScaleCase& c = GetParam();
    // The resolution belongs to the Screen class and not to a world. It is set before the press,
    // so the stick turns its centre and radius into pixels of this screen.
    engine::Screen::SetResolution(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    engine::SceneObject* canvas = nullptr;
    if (c.underCanvas) {
        canvas = world().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>()->referenceResolution = c.canvasReference;
    }
    Joystick& stick = MakeStick(canvas);
    Drag(c.press, c.drag);
    // Shows that the centre was scaled too: with a wrong centre the press could miss the circle,
    // and the value below would say little.
    ASSERT_TRUE(stick.isHeld());
    EXPECT_NEAR(stick.Horizontal(), c.horizontal, kTolerance);
}

// On the double screen the factor is 2: centre (540, 440), radius 200, and a drag of 100 reads
// 0.5. A canvas with a double reference halves it: centre (135, 110), radius 50, drag 25. In
// landscape the smaller ratio is 540 / 960 = 0.5625, so the centre is (151.875, 123.75), the
// radius 56.25 and the drag 28.125.
INSTANTIATE_TEST_SUITE_P(
    Joystick, JoystickScale,
    ::testing::Values(
        ScaleCase{"DoubleScreen", {1080, 1920}, false, {}, {540, 440}, {640, 440}, 0.5f},
        ScaleCase{"CanvasOfADoubleReference", {540, 960}, true, {1080, 1920}, {135, 110}, {160, 110}, 0.5f},
        // A wider screen scales by the smaller ratio (1 here): the stick keeps its place and size.
        ScaleCase{"WiderScreen", {1080, 960}, false, {}, {270, 220}, {320, 220}, 0.5f},
        ScaleCase{"LandscapeScreen", {960, 540}, false, {}, {151.875f, 123.75f}, {180.0f, 123.75f}, 0.5f}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
