/*
 * Drives MovementDetector with simulated touches and checks the two axis values it writes to
 * shared variables. Flag sets for each axis choose between constant values, values held while a
 * finger is down, and a joystick. The detector builds its handlers from these flags in Start,
 * which runs in the first frame; later flag changes reach the joystick through the On...Changed
 * operations. Further tests load flag sets from content and check the bit operations on them.
 */
#include "game/input/MovementDetector.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/SharedVariable.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/AssetRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "game/input/Extension.h"

#include "tests/support/TouchWorld.h"

namespace game::testing {
namespace {

using engine::AxisOptions;
using engine::Joystick;
using engine::JoystickType;
using H = HorizontalAction;
using V = VerticalAction;

// Value-initialised enums are zero, which means that no flag is set.
constexpr H kNoH{};
constexpr V kNoV{};

class MovementDetectorTest : public ::testing::Test {
protected:
    // The variables belong to the world's registry and are shared with the detector by pointer.
    // allowInput is never set to true here, because the detector asks only whether the variable is
    // there.
    MovementDetectorTest() {
        engine::AssetRegistry& assets = world().assets();
        horizontal = assets.Create<engine::SharedVariable<float>>("Horizontal");
        vertical = assets.Create<engine::SharedVariable<float>>("Vertical");
        allowInput = assets.Create<engine::SharedVariable<bool>>("AllowInput");
        // Not 0, so that a handler writing 0 shows.
        horizontal->SetValue(0.25f);
        vertical->SetValue(0.25f);
    }

    // The fields are filled in after AddComponent but before the test steps a frame, so Start sees
    // them when it builds the handlers. No joystick is linked; a test that needs one sets
    // currentInstantiatedJoyStick itself.
    MovementDetector& MakeDetector(H h, V v) {
        auto* detector = world().CreateObject("Input")->AddComponent<MovementDetector>();
        detector->horizontal = horizontal;
        detector->vertical = vertical;
        detector->allowInput = allowInput;
        detector->horizontalActions = h;
        detector->verticalActions = v;
        return *detector;
    }

    // The stick starts without axes by default, so any axes it has later were given to it by the
    // detector. Creating it does not make the detector use it.
    Joystick& MakeStick(AxisOptions axes = AxisOptions::None) {
        auto* stick = world().CreateObject("Stick")->AddComponent<Joystick>();
        stick->axisOptions = axes;
        return *stick;
    }

    engine::World& world() { return touch.world(); }

    test::TouchWorld touch;
    engine::SharedVariable<float>* horizontal = nullptr;
    engine::SharedVariable<float>* vertical = nullptr;
    engine::SharedVariable<bool>* allowInput = nullptr;
};

// One row holds the flags of both axes and the value expected on each after every one of the six
// frames.
struct AxisCase {
    const char* name;
    H h;
    V v;
    bool cancel; // the finger is cancelled instead of lifted
    // After each of six frames: untouched, untouched, pressed, held, lifted, untouched.
    std::vector<float> horizontal;
    std::vector<float> vertical;
};

void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << c.name;
}

class MovementDetectorAxes : public MovementDetectorTest, public ::testing::WithParamInterface<AxisCase> {};

// The finger goes down in frame 3 and up in frame 5, but a touch-down value shows in frames 4 and
// 5. A touch therefore counts from the frame after it, both when it begins and when it ends.
TEST_P(MovementDetectorAxes, WriteTheEveryFrameOrTheTouchDownValue) {
    const AxisCase& c = GetParam();
    MakeDetector(c.h, c.v);
    touch.script().Press(3, 0, {270, 500});
    // The cancel comes in the same frame as the release would, so both endings are held to the
    // same timetable.
    c.cancel ? touch.script().Cancel(5, 0, {270, 500}) : touch.script().Release(5, 0, {270, 500});
    std::vector<float> hs;
    std::vector<float> vs;
    for (int frame = 1; frame <= 6; ++frame) {
        touch.Step();
        hs.push_back(horizontal->Value());
        vs.push_back(vertical->Value());
    }
    // Exact comparison works because the handlers write whole numbers here: -1, 0 or 1.
    EXPECT_EQ(hs, c.horizontal);
    EXPECT_EQ(vs, c.vertical);
}

// These zeros are values that must be written, since both variables start at 0.25.
const std::vector<float> kZero{0, 0, 0, 0, 0, 0};

// Left and backward are -1, right and forward 1. Of two constants the left one wins, and a
// constant beats the stick. A touch-down action replaces the constant while it lasts: AlwaysLeft
// with RightOnTouchDown gives -1, -1, -1, 1, 1, -1. Without such an action a touch changes
// nothing. BackwardOnTouchUp, despite its name, also acts while the finger is down and ends with
// it.
INSTANTIATE_TEST_SUITE_P(
    MovementDetector, MovementDetectorAxes,
    ::testing::Values(AxisCase{"LeftWinsOverRight",
                               H::AlwaysLeft | H::AlwaysRight,
                               kNoV,
                               false,
                               {-1, -1, -1, -1, -1, -1},
                               kZero},
                      AxisCase{"ForwardOnTouchDownFromTheFrameAfterThePressThroughTheRelease",
                               kNoH,
                               V::ForwardOnTouchDown,
                               false,
                               kZero,
                               {0, 0, 0, 1, 1, 0}},
                      AxisCase{"NoActionsWriteZeroAndATouchChangesNothing", kNoH, kNoV, false, kZero, kZero},
                      AxisCase{"EveryFrameAndTouchDownActionsAreChosenApart",
                               H::AlwaysLeft | H::RightOnTouchDown,
                               V::AlwaysForward | V::BackwardOnTouchUp,
                               false,
                               {-1, -1, -1, 1, 1, -1},
                               {1, 1, 1, -1, -1, 1}},
                      AxisCase{"TouchDownOnly",
                               H::LeftOnTouchDown,
                               V::BackwardOnTouchUp,
                               false,
                               {0, 0, 0, -1, -1, 0},
                               {0, 0, 0, -1, -1, 0}},
                      AxisCase{"AlwaysRightAndBackward",
                               H::AlwaysRight,
                               V::AlwaysBackward,
                               false,
                               {1, 1, 1, 1, 1, 1},
                               {-1, -1, -1, -1, -1, -1}},
                      AxisCase{"TheFirstTouchDownActionCounts",
                               H::RightOnTouchDown | H::LeftOnTouchDown,
                               V::ForwardOnTouchDown | V::BackwardOnTouchUp,
                               false,
                               {0, 0, 0, 1, 1, 0},
                               {0, 0, 0, 1, 1, 0}},
                      AxisCase{"AConstantComesBeforeTheStick",
                               H::AlwaysRight | H::JoyStick,
                               V::AlwaysForward | V::JoyStick,
                               false,
                               {1, 1, 1, 1, 1, 1},
                               {1, 1, 1, 1, 1, 1}},
                      AxisCase{"ACancelledFingerEndsTheTouchDownValue",
                               H::AlwaysLeft | H::RightOnTouchDown,
                               V::ForwardOnTouchDown,
                               true,
                               {-1, -1, -1, 1, 1, -1},
                               {0, 0, 0, 1, 1, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MovementDetectorTest, DoesNothingWithoutAnAllowInputVariable) {
    MovementDetector& detector = MakeDetector(H::AlwaysLeft, V::AlwaysForward);
    // The flags ask for -1 and 1, so values still at 0.25 after three frames show that nothing was
    // written at all.
    detector.allowInput = nullptr;
    touch.Step(3);
    EXPECT_EQ(horizontal->Value(), 0.25f);
    EXPECT_EQ(vertical->Value(), 0.25f);
    // Its value is not read: a false one still lets the detector run.
    detector.allowInput = allowInput;
    allowInput->SetValue(false);
    // One frame is enough after the variable is put back; the test does not have to call Start
    // again.
    touch.Step();
    EXPECT_EQ(horizontal->Value(), -1.0f);
    EXPECT_EQ(vertical->Value(), 1.0f);
}

TEST_F(MovementDetectorTest, JoyStickAxesReadTheStickAndItGetsTheirAxesAndTheMode) {
    Joystick& stick = MakeStick();
    stick.snapX = true;
    MovementDetector& detector = MakeDetector(H::JoyStick, V::JoyStick);
    // Linked before the first step, because that frame is when the stick receives its axes and
    // mode.
    detector.currentInstantiatedJoyStick = &stick.gameObject();
    detector.joystickType = JoystickType::Floating;

    touch.Step();
    EXPECT_EQ(stick.axisOptions, AxisOptions::Both);
    EXPECT_EQ(stick.joystickType, JoystickType::Floating);
    EXPECT_EQ(horizontal->Value(), 0.0f);
    EXPECT_EQ(vertical->Value(), 0.0f);

    touch.Press({100, 500}); // floating: the stick starts under the finger
    touch.Step();
    // The finger moves (60, -80) from where it went down, which over a radius of 100 is (0.6,
    // -0.8). snapX turns the 0.6 into 1, while y is not snapped and keeps its fraction.
    touch.Move({160, 420});
    touch.Step();
    EXPECT_EQ(horizontal->Value(), 1.0f) << "0.6 snapped";
    EXPECT_FLOAT_EQ(vertical->Value(), -0.8f);
    touch.Release({160, 420});
    touch.Step();
    EXPECT_EQ(horizontal->Value(), 0.0f);
    EXPECT_EQ(vertical->Value(), 0.0f);
}

TEST_F(MovementDetectorTest, InvokingTheFirstFrameAgainRebuildsTheHandlers) {
    MovementDetector& detector = MakeDetector(H::AlwaysLeft, kNoV);
    touch.Step();
    ASSERT_EQ(horizontal->Value(), -1.0f);
    // The handlers were chosen in Start and are not chosen again from the flags each frame, so the
    // left value goes on being written.
    detector.horizontalActions = H::AlwaysRight;
    touch.Step();
    EXPECT_EQ(horizontal->Value(), -1.0f) << "changing the flags alone rebuilds nothing";
    // The new handlers take the place of the old ones: the next frame ends with 1, not with the
    // earlier -1.
    detector.Start();
    touch.Step();
    EXPECT_EQ(horizontal->Value(), 1.0f);
}

TEST_F(MovementDetectorTest, SwitchingTheStickOffAxisByAxisKeepsItUntilItHasNone) {
    Joystick& stick = MakeStick();
    MovementDetector& detector = MakeDetector(H::JoyStick, V::JoyStick);
    // A Ref turns false once its object is destroyed. The test needs one of its own because the
    // detector clears its reference before the object is gone.
    engine::Ref<engine::SceneObject> stickObject = &stick.gameObject();
    detector.currentInstantiatedJoyStick = stickObject;
    touch.Step();
    ASSERT_EQ(stick.axisOptions, AxisOptions::Both);

    // Setting the field and reporting the change are two steps, and the report is what takes the
    // axis from the stick. No frame is stepped in between, so the effect is immediate: Both
    // without horizontal leaves Vertical.
    detector.horizontalActions = kNoH;
    detector.OnHorizontalActionsChanged();
    EXPECT_EQ(stick.axisOptions, AxisOptions::Vertical);
    EXPECT_TRUE(detector.currentInstantiatedJoyStick);

    // Back on, the axis returns.
    detector.horizontalActions = H::JoyStick;
    detector.OnHorizontalActionsChanged();
    EXPECT_EQ(stick.axisOptions, AxisOptions::Both);

    // With the first axis gone the stick still serves the vertical one; taking that away too drops
    // the detector's reference and switches the object off. From the next step on the object no
    // longer exists, so the local stick reference must not be used below.
    detector.horizontalActions = kNoH;
    detector.OnHorizontalActionsChanged();
    detector.verticalActions = kNoV;
    detector.OnVerticalActionsChanged();
    EXPECT_FALSE(detector.currentInstantiatedJoyStick);
    EXPECT_FALSE(stickObject->activeSelf()) << "switched off at once";
    touch.Step();
    EXPECT_FALSE(stickObject) << "destroyed by the end of the frame";

    // With no stick left the change operations have nothing to act on.
    detector.OnJoystickTypeChanged();
    detector.OnVerticalActionsChanged();
    // Moves the value away from 0 so that the 0 expected after the step has to come from a write.
    horizontal->SetValue(0.25f);
    touch.Step();
    EXPECT_EQ(horizontal->Value(), 0.0f) << "the old stick handler reads a gone stick as no input";
}

TEST_F(MovementDetectorTest, SwitchingTheStickOnWithoutOneBuildsACanvasWhenTheSceneHasNone) {
    // The canvas is made as a template, which the search for canvases does not count: the first
    // check finds none although the template exists. That check also shows that a detector without
    // joystick flags builds no canvas in its first frame.
    engine::SceneObject* canvasTemplate = world().CreateTemplate("JoystickCanvas");
    canvasTemplate->AddComponent<engine::Canvas>();
    MovementDetector& detector = MakeDetector(kNoH, kNoV);
    detector.canvasForJoyStick = canvasTemplate;
    touch.Step();
    ASSERT_EQ(world().FindObjectsOfType<engine::Canvas>().size(), 0u);

    detector.horizontalActions = H::JoyStick;
    detector.OnHorizontalActionsChanged();
    // The canvas appears within the call, without a step. Turning on the second axis then finds
    // one in place and adds no other.
    EXPECT_EQ(world().FindObjectsOfType<engine::Canvas>().size(), 1u);
    detector.verticalActions = V::JoyStick;
    detector.OnVerticalActionsChanged();
    EXPECT_EQ(world().FindObjectsOfType<engine::Canvas>().size(), 1u) << "one is there now";
}

TEST_F(MovementDetectorTest, ChangingTheModeReachesTheStick) {
    Joystick& stick = MakeStick(AxisOptions::Both);
    MovementDetector& detector = MakeDetector(kNoH, kNoV);
    detector.currentInstantiatedJoyStick = &stick.gameObject();
    touch.Step();
    EXPECT_EQ(stick.joystickType, JoystickType::Fixed);
    detector.joystickType = JoystickType::Dynamic;
    // The stick has the new mode as soon as the call returns; no frame has to pass.
    detector.OnJoystickTypeChanged();
    EXPECT_EQ(stick.joystickType, JoystickType::Dynamic);
}

// Runs the real loader on both accepted spellings of a flag set, a list of names and a plain
// number, and then on three that must be refused with a reason.
TEST(MovementDetectorContent, FlagSetsLoadFromNamesOrNumbers) {
    test::TouchWorld touch;
    const std::string assets = R"({"assets": [
        {"name": "H", "type": "FloatVariable"}, {"name": "V", "type": "FloatVariable"},
        {"name": "Allow", "type": "BoolVariable"}]})";
    // The given fields follow a trailing comma, so they may not be empty.
    const auto scene = [](const std::string& fields) {
        return R"({"objects": [{"name": "Input", "components": [{"type": "MovementDetector",
            "horizontal": "H", "vertical": "V", "allowInput": "Allow", )" +
               fields + "}]}]}";
    };
    using Kind = engine::ContentLoader::DocumentKind;
    {
        engine::ContentLoader loader(touch.world());
        ASSERT_TRUE(loader.LoadDocuments(
            {{"assets/input.json", Kind::Assets, assets},
             {"scene.json", Kind::Scene,
              scene(R"("horizontalActions": ["AlwaysLeft", "RightOnTouchDown"], "verticalActions": 34,
                       "joystickType": "Dynamic")")}}))
            << loader.ErrorReport();
        auto* detector = touch.world().FindObjectOfType<MovementDetector>();
        ASSERT_NE(detector, nullptr);
        EXPECT_EQ(detector->horizontalActions, H::AlwaysLeft | H::RightOnTouchDown);
        // The number 34 is 32 + 2, two bits that must come out as these two flags.
        EXPECT_EQ(detector->verticalActions, V::AlwaysForward | V::JoyStick);
        EXPECT_EQ(detector->joystickType, JoystickType::Dynamic);
    }
    struct Bad {
        const char* fields;
        const char* reason;
    };
    // The three cases are a name that no flag has, a number with a bit that belongs to no flag,
    // and a number inside a list, where names are required. The last fails for its kind and not
    // its value, as the bit 2 is accepted as part of 34.
    for (const Bad& bad : {Bad{R"("horizontalActions": "Sideways")", "unknown flag \"Sideways\""},
                           Bad{R"("verticalActions": 1)", "unknown flags in 1"},
                           Bad{R"("verticalActions": [2])", "expected the name of a flag, found number"}}) {
        // Each case loads the same assets again, so it gets a world that does not hold them yet.
        test::TouchWorld fresh;
        engine::ContentLoader loader(fresh.world());
        EXPECT_FALSE(loader.LoadDocuments(
            {{"assets/input.json", Kind::Assets, assets}, {"scene.json", Kind::Scene, scene(bad.fields)}}));
        // The reason is looked for anywhere in the report, which may say more around it.
        EXPECT_NE(loader.ErrorReport().find(bad.reason), std::string::npos) << loader.ErrorReport();
    }
}

// Holds a set a, the flags b applied to it and the result of each operation: set is a | b, unset
// is a & ~b, toggled is a ^ b, and has asks whether all bits of b are in a.
struct FlagCase {
    int a;
    int b;
    int set;
    int unset;
    bool has;
    int toggled;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.a << " with " << c.b;
}

class ExtensionFlags : public ::testing::TestWithParam<FlagCase> {};

// The casts let one table of plain numbers test the overloads for both enums, including
// combinations that have no name of their own.
TEST_P(ExtensionFlags, CombineBitwiseForBothSets) {
    const FlagCase& c = GetParam();
    const auto h = [](int bits) { return static_cast<H>(bits); };
    const auto v = [](int bits) { return static_cast<V>(bits); };
    EXPECT_EQ(Extension::SetFlag(h(c.a), h(c.b)), h(c.set));
    EXPECT_EQ(Extension::UnsetFlag(h(c.a), h(c.b)), h(c.unset));
    EXPECT_EQ(Extension::HasFlag(h(c.a), h(c.b)), c.has);
    EXPECT_EQ(Extension::ToogleFlag(h(c.a), h(c.b)), h(c.toggled));
    // Toggling the same flags twice must give back the starting set, whatever bits the two share.
    EXPECT_EQ(Extension::ToogleFlag(Extension::ToogleFlag(h(c.a), h(c.b)), h(c.b)), h(c.a));
    EXPECT_EQ(Extension::SetFlag(v(c.a), v(c.b)), v(c.set));
    EXPECT_EQ(Extension::UnsetFlag(v(c.a), v(c.b)), v(c.unset));
    EXPECT_EQ(Extension::HasFlag(v(c.a), v(c.b)), c.has);
    EXPECT_EQ(Extension::ToogleFlag(v(c.a), v(c.b)), v(c.toggled));
    EXPECT_EQ(Extension::ToogleFlag(Extension::ToogleFlag(v(c.a), v(c.b)), v(c.b)), v(c.a));
}

// For 6 and 10, binary 0110 and 1010, the sets share only the bit 2: joined they are 14, without b
// 4 is left, toggled they give 12, and has is false because 8 is missing. For 6 and 8 nothing is
// shared, which tells unset (6) from toggle (14).
INSTANTIATE_TEST_SUITE_P(Extension, ExtensionFlags,
                         ::testing::Values(FlagCase{0, 0, 0, 0, true, 0},       // an empty b is always held
                                           FlagCase{38, 0, 38, 38, true, 38},   //
                                           FlagCase{6, 2, 6, 4, true, 4},       //
                                           FlagCase{6, 8, 14, 6, false, 14},    //
                                           FlagCase{6, 10, 14, 4, false, 12},   // only part of b is set
                                           FlagCase{62, 36, 62, 26, true, 26}), //
                         [](const auto& test) { return "Case" + std::to_string(test.index); });

} // namespace
} // namespace game::testing
