/*
 * Drives the static pointer helpers with scripted touches, then checks the cached main camera and
 * the NaN and infinity tests on quaternions. A touch is queued on the fixture's world and becomes
 * visible to the helpers with the next Step, so each test queues, steps and then asks. PointerDown
 * and PointerUp are not pure queries: they also write the recorded position and the pointerIsDown
 * flag. The order in which a test calls them is therefore part of what it checks.
 */
#include "game/core/UtilClass.h"

#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/PointerOverInterface.h"
#include "engine/render/Camera.h"

#include "tests/support/TouchWorld.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class UtilClassTest : public ::testing::Test {
protected:
    UtilClassTest() {
        // The game plays with one finger; the helpers read touch 0 only.
        engine::Application::setMultiTouchEnabled(false);
        // The flag is static and outlives a test. Some tests here end with it still set, so it is
        // cleared before each one.
        UtilClass::pointerIsDown = false;
    }

    test::TouchWorld touch;
};

TEST_F(UtilClassTest, WithNoTouchNothingIsReportedOrRecorded) {
    touch.Press({40, 50});
    touch.Step();
    ASSERT_TRUE(UtilClass::PointerDown());
    touch.Release({40, 50});
    // Two frames: the first carries the end of the touch, the second has no touch left. PointerUp
    // is not called on the first, which is why the flag is still set below.
    touch.Step(2);
    ASSERT_EQ(engine::Input::touchCount(), 0);

    EXPECT_EQ(UtilClass::GetPointerPos(), Vec2(0, 0));
    EXPECT_FALSE(UtilClass::IsPointerDown());
    EXPECT_FALSE(UtilClass::PointerDown());
    EXPECT_FALSE(UtilClass::PointerUp());
    EXPECT_FALSE(UtilClass::IsPointerOverUI());
    EXPECT_EQ(UtilClass::InitialPointerPos(), Vec3(40, 50, 0)) << "no touch records nothing";
    EXPECT_TRUE(UtilClass::pointerIsDown) << "no release was seen, and no touch changes nothing";
}

TEST_F(UtilClassTest, PressIsReportedOnEveryCallOfItsFrameOnly) {
    touch.Press({100, 200});
    touch.Step();
    // Asking again must not use up the press: several callers may ask in one frame and each has to
    // get the same answer.
    for (int call = 0; call < 3; ++call) {
        EXPECT_TRUE(UtilClass::PointerDown()) << "call " << call;
    }
    EXPECT_TRUE(UtilClass::pointerIsDown);
    EXPECT_TRUE(UtilClass::IsPointerDown());
    EXPECT_FALSE(UtilClass::PointerUp());
    EXPECT_EQ(UtilClass::InitialPointerPos(), Vec3(100, 200, 0));
    EXPECT_EQ(UtilClass::GetPointerPos(), Vec2(100, 200));

    touch.Step();
    EXPECT_FALSE(UtilClass::PointerDown()) << "held, stationary";
    // The position is recorded by calling PointerDown, even when it returns false. After this move
    // the record goes from (100, 200) to (130, 260), so it holds the press position only until the
    // next call on a held frame.
    touch.Move({130, 260});
    touch.Step();
    EXPECT_FALSE(UtilClass::PointerDown()) << "held, moved";
    // A call on a held frame follows the finger.
    EXPECT_EQ(UtilClass::InitialPointerPos(), Vec3(130, 260, 0));
    EXPECT_EQ(UtilClass::GetPointerPos(), Vec2(130, 260));
}

TEST_F(UtilClassTest, GetPointerPosRecordsNothing) {
    touch.Press({10, 20});
    touch.Step();
    ASSERT_TRUE(UtilClass::PointerDown());
    touch.Move({70, 80});
    touch.Step();
    // The finger is now at (70, 80), but PointerDown was last called at (10, 20). Reading the live
    // position must leave that record alone.
    EXPECT_EQ(UtilClass::GetPointerPos(), Vec2(70, 80));
    EXPECT_EQ(UtilClass::InitialPointerPos(), Vec3(10, 20, 0));
}

TEST_F(UtilClassTest, ReleaseIsReportedOnTheEndFrameOnly) {
    touch.Press({10, 20});
    touch.Step();
    ASSERT_TRUE(UtilClass::PointerDown());
    touch.Step();
    EXPECT_FALSE(UtilClass::PointerUp());
    EXPECT_TRUE(UtilClass::pointerIsDown);
    // The release point differs from the press point. Only the phase of the touch decides the
    // result, not whether the finger moved.
    touch.Release({15, 25});
    touch.Step();
    EXPECT_TRUE(UtilClass::PointerUp());
    EXPECT_TRUE(UtilClass::PointerUp()) << "every call of the frame";
    EXPECT_FALSE(UtilClass::pointerIsDown);
    EXPECT_TRUE(UtilClass::IsPointerDown()) << "the lifted finger is still reported on its end frame";
    touch.Step();
    EXPECT_FALSE(UtilClass::PointerUp());
}

TEST_F(UtilClassTest, ACancelledTouchIsNeverARelease) {
    touch.Press({10, 20});
    touch.Step();
    ASSERT_TRUE(UtilClass::PointerDown());
    // A cancel ends the touch without the normal end phase, so nothing clears the flag until the
    // full press and release further down.
    touch.Cancel({10, 20});
    touch.Step();
    EXPECT_FALSE(UtilClass::PointerUp());
    touch.Step();
    EXPECT_FALSE(UtilClass::PointerUp());
    EXPECT_TRUE(UtilClass::pointerIsDown) << "stays set until a touch ends normally";

    touch.Press({30, 40});
    touch.Step();
    touch.Release({30, 40});
    touch.Step();
    EXPECT_TRUE(UtilClass::PointerUp());
    EXPECT_FALSE(UtilClass::pointerIsDown);
}

TEST_F(UtilClassTest, OnlyTheFirstFingerCounts) {
    // Overrides the fixture's single-finger setting, as the second press needs it. The next test's
    // constructor turns it off again.
    engine::Application::setMultiTouchEnabled(true);
    touch.Press({10, 20}, 0);
    touch.Step();
    touch.Press({300, 400}, 1);
    touch.Step();
    EXPECT_FALSE(UtilClass::PointerDown()) << "a second finger's press is not the pointer's";
    EXPECT_EQ(UtilClass::GetPointerPos(), Vec2(10, 20));
    touch.Release({300, 400}, 1);
    touch.Step();
    EXPECT_FALSE(UtilClass::PointerUp());
}

TEST_F(UtilClassTest, PointerOverUIAsksAboutTouchZero) {
    auto& pointer = touch.world().GetService<engine::PointerOverInterface>();
    // Only the address of this local is used, as the key of the registered rectangle.
    const int element = 0;
    pointer.Register(&element, engine::Rect{{0, 0}, {100, 100}});
    touch.Press({50, 50});
    touch.Step();
    EXPECT_TRUE(UtilClass::IsPointerOverUI());
    // Moves out of the rectangle on x alone while the same finger stays down, so the answer has to
    // follow the current position and not the press.
    touch.Move({150, 50});
    touch.Step();
    EXPECT_FALSE(UtilClass::IsPointerOverUI());
}

TEST_F(UtilClassTest, MainCameraIsCachedAndLookedUpAgainOnceDestroyed) {
    EXPECT_EQ(UtilClass::MainCamera(), nullptr);
    engine::SceneObject* bare = touch.world().CreateObject("Bare");
    bare->setTag("MainCamera");
    EXPECT_EQ(UtilClass::MainCamera(), nullptr) << "a tagged object without a camera";
    touch.world().Destroy(bare);
    touch.Step();

    engine::SceneObject* first = touch.world().CreateObject("First");
    first->setTag("MainCamera");
    engine::Camera* firstCamera = first->AddComponent<engine::Camera>();
    ASSERT_EQ(UtilClass::MainCamera(), firstCamera) << "nothing was cached by the misses";

    engine::SceneObject* second = touch.world().CreateObject("Second");
    second->setTag("MainCamera");
    engine::Camera* secondCamera = second->AddComponent<engine::Camera>();
    // With the tag gone, a fresh lookup could only find the second camera. Getting the first one
    // back shows that the cache answered.
    first->setTag("Untagged");
    EXPECT_EQ(UtilClass::MainCamera(), firstCamera) << "the cache holds while its camera lives";

    touch.world().Destroy(first);
    // The destroyed object is gone once the frame has run; only then must the cached camera be
    // dropped and the tag searched again.
    touch.Step();
    EXPECT_EQ(UtilClass::MainCamera(), secondCamera);
}

struct QuatCase {
    const char* name;
    engine::Quat q;
    // Independent of the infinity flag: a quaternion with a NaN in one component and an infinity
    // in another expects both to be true.
    bool nan;
    bool infinity;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const QuatCase& c, std::ostream* os) {
    *os << c.name;
}

class UtilClassNumbers : public ::testing::TestWithParam<QuatCase> {};

TEST_P(UtilClassNumbers, ClassifyEachComponent) {
    EXPECT_EQ(UtilClass::IsNaN(GetParam().q), GetParam().nan);
    EXPECT_EQ(UtilClass::IsInfinity(GetParam().q), GetParam().infinity);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();
// A subnormal has all exponent bits clear, while NaN and infinity have them all set and kMax is
// one exponent step below them. Together the finite extremes catch a bit test with a wrong mask or
// bound.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

// Quat(w, x, y, z).
INSTANTIATE_TEST_SUITE_P(
    UtilClass, UtilClassNumbers,
    ::testing::Values(
        QuatCase{"Identity", {1, 0, 0, 0}, false, false}, QuatCase{"AllZero", {0, 0, 0, 0}, false, false},
        QuatCase{"LargestAndSmallestFinite", {kMax, -kMax, kTiny, -0.0f}, false, false},
        QuatCase{"NaNInW", {kNaN, 0, 0, 0}, true, false}, QuatCase{"NaNInZ", {1, 0, 0, kNaN}, true, false},
        QuatCase{"NegativeNaN", {1, -kNaN, 0, 0}, true, false},
        QuatCase{"SignallingNaN", {1, 0, std::numeric_limits<float>::signaling_NaN(), 0}, true, false},
        QuatCase{"NegativeInfinityInY", {1, 0, -kInf, 0}, false, true},
        QuatCase{"PositiveInfinityInX", {1, kInf, 0, 0}, false, true},
        QuatCase{"Both", {kNaN, kInf, 0, 0}, true, true}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace game::testing
