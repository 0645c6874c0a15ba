/*
 * Tests two components on either end of shared input variables. InputRetriever copies a joystick's
 * direction into a Vec2 variable, driven here by a simulated finger, and the tests watch both the
 * value and its change channel. InputManager_PlayerMovementTest reads two float variables and
 * moves its object by them, checked by position after one second under different turns and time
 * scales.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/EventChannel.h"
#include "engine/assets/SharedVariable.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Joystick.h"
#include "game/input/InputManager_PlayerMovementTest.h"
#include "game/input/InputRetriever.h"

#include "tests/support/TouchWorld.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// The stick rests at (270, 220) with radius 100: a finger at (270 + 100x, 220 + 100y) pulls it to (x, y).
class InputRetrieverTest : public ::testing::Test {
protected:
    // The variable gets its change channel before the callback is registered on it, and raised
    // then collects one entry per announced change. The tests use it to tell a value that was
    // never written from one that was written again.
    InputRetrieverTest() {
        engine::AssetRegistry& assets = touch.world().assets();
        aim = assets.Create<engine::SharedVariable<Vec2>>("AimDirection");
        aim->changeChannel = assets.Create<engine::EventChannel<Vec2>>("AimDirectionChanged");
        aim->changeChannel->Register(this, [this](Vec2 value) { raised.push_back(value); });
        stick = touch.world().CreateObject("Stick")->AddComponent<engine::Joystick>();
        retriever = touch.world().CreateObject("Retriever")->AddComponent<InputRetriever>();
        retriever->joystickTarget = stick;
        retriever->direction = aim;
    }

    // Press and move fall in separate frames, so the stick is first taken hold of at rest and then
    // dragged. A pull of (0.5, 0) moves the finger to (320, 220). The finger stays down
    // afterwards; a test that pulls again has to release it first.
    void Pull(const Vec2& to) {
        touch.Press({270, 220});
        touch.Step();
        touch.Move(Vec2(270, 220) + to * 100.0f);
        touch.Step();
    }

    test::TouchWorld touch;
    engine::SharedVariable<Vec2>* aim = nullptr;
    engine::Joystick* stick = nullptr;
    InputRetriever* retriever = nullptr;
    std::vector<Vec2> raised;
};

struct PullCase {
    const char* name;
    Vec2 pull;
    bool written;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const PullCase& c, std::ostream* os) {
    *os << c.name;
}

class InputRetrieverPull : public InputRetrieverTest, public ::testing::WithParamInterface<PullCase> {};

// The limit is strict: a pull of exactly 0.1 is not written. The frame of the press adds no change
// of its own, since the stick is still at zero then.
TEST_P(InputRetrieverPull, WritesOnlyPullsLongerThanATenth) {
    Pull(GetParam().pull);
    const Vec2 expected = GetParam().written ? GetParam().pull : Vec2(0, 0);
    EXPECT_NEAR(aim->Value().x, expected.x, 1e-5f);
    EXPECT_NEAR(aim->Value().y, expected.y, 1e-5f);
    EXPECT_EQ(raised.size(), GetParam().written ? 1u : 0u) << "a held pull is one change";
}

// The last pull has length 1, from 0.36 + 0.64, so it lies on the stick's rim and arrives
// unshortened with both signs kept.
INSTANTIATE_TEST_SUITE_P(InputRetriever, InputRetrieverPull,
                         ::testing::Values(PullCase{"Tiny", {0.05f, 0}, false},
                                           PullCase{"ATenthExactly", {0.1f, 0}, false},
                                           PullCase{"Half", {0.5f, 0}, true},
                                           PullCase{"DownAndLeftIsScreenDownAndLeft", {-0.6f, -0.8f}, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(InputRetrieverTest, AReleasedStickLeavesTheLastDirection) {
    Pull({0.3f, 0.4f});
    // This is where the pull of (0.3, 0.4) left the finger. The released stick falls back to zero,
    // which is under the limit, so the next three frames leave the variable alone.
    touch.Release({300, 260});
    touch.Step(3);
    EXPECT_NEAR(aim->Value().x, 0.3f, 1e-5f);
    EXPECT_NEAR(aim->Value().y, 0.4f, 1e-5f);
    // The reader resets it after a release; a new small pull does not overwrite the reset.
    aim->SetValue({0, 0});
    Pull({0.05f, 0});
    EXPECT_EQ(aim->Value(), Vec2(0, 0));
}

TEST_F(InputRetrieverTest, DoesNothingWithoutAStick) {
    retriever->joystickTarget = nullptr;
    // The same pull is written when a stick is set, so the unchanged value comes from the missing
    // stick.
    Pull({0.5f, 0});
    EXPECT_EQ(aim->Value(), Vec2(0, 0));
    EXPECT_TRUE(raised.empty());
}

struct MoveCase {
    const char* name;
    float yawDegrees;
    float timeScale;
    Vec3 afterOneSecond;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerMovementTestRig : public ::testing::TestWithParam<MoveCase> {};

// Axis values (1, 0.5) at 6 units per second.
TEST_P(PlayerMovementTestRig, MovesByTheAxesInScaledTime) {
    test::TouchWorld touch;
    engine::AssetRegistry& assets = touch.world().assets();
    auto* h = assets.Create<engine::SharedVariable<float>>("H");
    auto* v = assets.Create<engine::SharedVariable<float>>("V");
    h->SetValue(1.0f);
    v->SetValue(0.5f);
    engine::SceneObject* object = touch.world().CreateObject("Mover");
    // The turn affects the move twice. Turned once, the quarter case would land at (3, 0, -6);
    // with a yaw of 0 the difference cannot be seen.
    object->transform().setRotation(engine::math::FromEulerDegrees({0, GetParam().yawDegrees, 0}));
    auto* rig = object->AddComponent<InputManager_PlayerMovementTest>();
    rig->horizontal = h;
    rig->vertical = v;
    rig->speed = 6.0f;
    engine::Time::setTimeScale(GetParam().timeScale);
    // Sixty frames make one second: 1 * 6 gives x = 6 and 0.5 * 6 gives z = 3. At half time scale
    // both are halved.
    touch.Step(60);
    const Vec3 p = object->transform().position();
    // The position is a sum of 60 float steps, so it is compared with a tolerance.
    EXPECT_NEAR(p.x, GetParam().afterOneSecond.x, 1e-3f);
    EXPECT_NEAR(p.y, GetParam().afterOneSecond.y, 1e-3f);
    EXPECT_NEAR(p.z, GetParam().afterOneSecond.z, 1e-3f);
}

// Turned a quarter: right is world -z and forward world +x, so the move is (3, 0, -6) in world
// terms, which applied along the turned axes lands at (-6, 0, -3).
INSTANTIATE_TEST_SUITE_P(InputManager_PlayerMovementTest, PlayerMovementTestRig,
                         ::testing::Values(MoveCase{"Unturned", 0, 1, {6, 0, 3}},
                                           MoveCase{"TurnedAQuarter", 90, 1, {-6, 0, -3}},
                                           MoveCase{"HalfTimeScale", 0, 0.5f, {3, 0, 1.5f}}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace game::testing
