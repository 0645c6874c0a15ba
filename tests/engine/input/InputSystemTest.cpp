/*
 * Checks how scripted touch events become the touches reported each frame: their phases,
 * positions, deltas and order, and what happens when multi-touch is switched or the backend is
 * replaced. A test queues events on a TouchWorld, steps it, and reads the outcome from the
 * InputSystem service or from the static Input functions. Events have to be queued before the step
 * that should report them. Two table-driven suites cover event sequences and entries due at a
 * time; the other tests each play one scenario.
 */
#include "engine/input/InputSystem.h"

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include "tests/support/TouchWorld.h"

namespace {

using engine::TouchEvent;
using Kind = TouchEvent::Kind;

// The reported touches of the frame as "finger Phase x,y", joined by " | ".
std::string Describe(const std::vector<engine::Touch>& touches) {
    std::ostringstream out;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const engine::Touch& t = touches[i];
        // The separator goes before each touch but the first, so no touches give an empty string.
        // Default stream formatting prints whole pixels without decimals, which is why the tables
        // can say "10,10".
        out << (i ? " | " : "") << t.fingerId << ' ' << engine::ToString(t.phase) << ' ' << t.position.x
            << ',' << t.position.y;
    }
    return out.str();
}

// One event of a script and the frame it is due on, counted from 1.
struct Scripted {
    std::int64_t frame;
    Kind kind;
    int finger;
    engine::Vec2 position;
};

struct PhaseCase {
    const char* name;
    bool multiTouch;
    std::vector<Scripted> script;
    std::vector<std::string> frames; // what each frame reports, from frame 1
};

// googletest finds this overload through the namespace of PhaseCase and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.name;
}

class PhaseSequence : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(PhaseSequence, ReportsEachFrameAsExpected) {
    const PhaseCase& c = GetParam();
    test::TouchWorld touch;
    // Set before the first step, so that the setting holds from frame 1 on.
    engine::Application::setMultiTouchEnabled(c.multiTouch);
    for (const Scripted& s : c.script) {
        // Events due on the same frame are added in script order, and the cases with a press and a
        // release in one frame depend on that order.
        touch.script().Add(engine::TouchTimeline::Entry::AtFrame(s.frame, {s.kind, s.finger, s.position}));
    }
    const auto& input = touch.world().GetService<engine::InputSystem>();
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        // The first step is frame 1, so entry i describes frame i + 1. The static touch count must
        // agree with the service on each of these frames.
        touch.Step();
        EXPECT_EQ(Describe(input.touches()), c.frames[i]) << "frame " << i + 1;
        EXPECT_EQ(engine::Input::touchCount(), input.touchCount());
    }
}

// A finger reports one phase per frame, so events that share a frame are merged or held back. When
// press, move and release all fall on frame 1, Began already carries the moved position 20,20, and
// Ended follows on frame 2 with 30,30. A finger that lifts and lands again on frame 2 reports
// Ended there and Began on frame 3. With multi-touch off, another finger landing as the first
// lifts waits in the same way. An empty string at the end checks that the finger is gone after its
// last phase.
INSTANTIATE_TEST_SUITE_P(
    InputSystem, PhaseSequence,
    ::testing::Values(
        PhaseCase{
            "HeldMovedLifted",
            true,
            {{1, Kind::Press, 0, {10, 10}}, {3, Kind::Move, 0, {15, 10}}, {5, Kind::Release, 0, {15, 12}}},
            {"0 Began 10,10", "0 Stationary 10,10", "0 Moved 15,10", "0 Stationary 15,10", "0 Ended 15,12",
             ""}},
        PhaseCase{"MoveToTheSameSpotIsStationary",
                  true,
                  {{1, Kind::Press, 0, {10, 10}}, {2, Kind::Move, 0, {10, 10}}},
                  {"0 Began 10,10", "0 Stationary 10,10"}},
        PhaseCase{"TapInsideOneFrameIsDownForOneFrame",
                  true,
                  {{1, Kind::Press, 0, {10, 10}}, {1, Kind::Release, 0, {10, 10}}},
                  {"0 Began 10,10", "0 Ended 10,10", ""}},
        PhaseCase{
            "PressMoveReleaseInOneFrame",
            true,
            {{1, Kind::Press, 0, {10, 10}}, {1, Kind::Move, 0, {20, 20}}, {1, Kind::Release, 0, {30, 30}}},
            {"0 Began 20,20", "0 Ended 30,30", ""}},
        PhaseCase{"CancelledThenGone",
                  true,
                  {{1, Kind::Press, 0, {10, 10}}, {3, Kind::Cancel, 0, {11, 10}}},
                  {"0 Began 10,10", "0 Stationary 10,10", "0 Canceled 11,10", ""}},
        PhaseCase{
            "SameFingerLandingOnItsReleaseFrameBeginsNextFrame",
            true,
            {{1, Kind::Press, 0, {10, 10}}, {2, Kind::Release, 0, {10, 10}}, {2, Kind::Press, 0, {50, 50}}},
            {"0 Began 10,10", "0 Ended 10,10", "0 Began 50,50"}},
        PhaseCase{"SecondPressOfAHeldFingerIsAMove",
                  true,
                  {{1, Kind::Press, 0, {10, 10}}, {2, Kind::Press, 0, {20, 20}}},
                  {"0 Began 10,10", "0 Moved 20,20"}},
        PhaseCase{
            "UnknownFingersAreIgnored",
            true,
            {{1, Kind::Move, 3, {10, 10}}, {2, Kind::Release, 3, {10, 10}}, {3, Kind::Cancel, 3, {1, 1}}},
            {"", "", ""}},
        PhaseCase{
            "FingersInLandingOrder",
            true,
            {{1, Kind::Press, 7, {10, 10}}, {2, Kind::Press, 2, {90, 90}}, {3, Kind::Release, 7, {10, 10}}},
            {"7 Began 10,10", "7 Stationary 10,10 | 2 Began 90,90", "7 Ended 10,10 | 2 Stationary 90,90",
             "2 Stationary 90,90"}},
        PhaseCase{"MultiTouchOffReportsTheFirstFingerOnly",
                  false,
                  {{1, Kind::Press, 0, {10, 10}},
                   {2, Kind::Press, 1, {90, 90}},
                   {3, Kind::Release, 0, {10, 10}},
                   {4, Kind::Move, 1, {95, 90}},
                   {5, Kind::Release, 1, {95, 90}},
                   {6, Kind::Press, 2, {40, 40}}},
                  // The second finger landed while the first was reported: it stays unseen until it lifts.
                  {"0 Began 10,10", "0 Stationary 10,10", "0 Ended 10,10", "", "", "2 Began 40,40"}},
        PhaseCase{
            "MultiTouchOffFingerLandingAsTheFirstLiftsBeginsNextFrame",
            false,
            {{1, Kind::Press, 0, {10, 10}}, {2, Kind::Release, 0, {10, 10}}, {2, Kind::Press, 1, {90, 90}}},
            {"0 Began 10,10", "0 Ended 10,10", "1 Began 90,90"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The finger goes from 10,10 to 15,12, which gives (5, 2). A frame without events brings the delta
// back to zero instead of repeating it. The release carries a position of its own, so lifting at
// 12,12 still counts as a movement of (-3, 0).
TEST(InputSystemTest, DeltaIsTheMovementSinceThePreviousFrame) {
    test::TouchWorld touch;
    touch.Press({10, 10});
    touch.Step();
    EXPECT_EQ(engine::Input::GetTouch(0).deltaPosition, engine::Vec2(0, 0)) << "the landing frame";
    touch.Move({15, 12});
    touch.Step();
    EXPECT_EQ(engine::Input::GetTouch(0).deltaPosition, engine::Vec2(5, 2));
    touch.Step();
    EXPECT_EQ(engine::Input::GetTouch(0).deltaPosition, engine::Vec2(0, 0));
    touch.Release({12, 12});
    touch.Step();
    EXPECT_EQ(engine::Input::GetTouch(0).deltaPosition, engine::Vec2(-3, 0));
}

TEST(InputSystemTest, SwitchingMultiTouchOffWhileFingersAreDownKeepsTheFirst) {
    test::TouchWorld touch;
    touch.Press({10, 10}, 0);
    touch.Press({90, 90}, 1);
    touch.Step();
    ASSERT_EQ(engine::Input::touchCount(), 2);
    // Both fingers are held by now. After one more step only finger 0, which was pressed first, is
    // still reported.
    engine::Application::setMultiTouchEnabled(false);
    touch.Step();
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
    // Switched back on, the ignored finger does not reappear mid-hold without a press.
    engine::Application::setMultiTouchEnabled(true);
    touch.Step();
    EXPECT_EQ(engine::Input::touchCount(), 1);
}

TEST(InputSystemTest, ReplacingTheBackendCancelsHeldFingers) {
    test::TouchWorld touch;
    touch.Press({10, 10});
    // The second step takes the finger past its landing frame, so it is simply being held when the
    // backend changes.
    touch.Step(2);
    auto& input = touch.world().GetService<engine::InputSystem>();
    // The new backend has an empty script and will never send a release for the held finger. The
    // system has to end the touch by itself: Canceled for one frame, then nothing. Ownership of
    // the backend passes to the system.
    input.SetBackend(std::make_unique<engine::ScriptedInput>());
    touch.Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, engine::TouchPhase::Canceled);
    touch.Step();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputSystemTest, OutOfRangeTouchIsEmptyAndNeitherPressNorRelease) {
    test::TouchWorld touch;
    touch.Press({10, 10});
    touch.Step();
    // Only index 0 exists: -1 is below the range, 1 is just past its end and 5 is well beyond it.
    // Canceled with finger -1 keeps callers that look for Began or Ended from reacting.
    for (const int index : {-1, 1, 5}) {
        const engine::Touch t = engine::Input::GetTouch(index);
        EXPECT_EQ(t.fingerId, -1) << index;
        EXPECT_EQ(t.phase, engine::TouchPhase::Canceled) << index;
    }
}

TEST(InputSystemTest, TheSampledHookComesAfterTheTouchesAreUpdated) {
    test::TouchWorld touch;
    auto& input = touch.world().GetService<engine::InputSystem>();
    std::vector<std::string> seen;
    // The callback reads the touches while it is being called. Run any earlier on this first step,
    // it would record an empty string; run twice, it would leave two entries.
    input.OnSampled().Add(&seen, [&] { seen.push_back(Describe(input.touches())); });
    touch.Press({10, 10});
    touch.Step();
    EXPECT_EQ(seen, std::vector<std::string>{"0 Began 10,10"});
}

struct TimedCase {
    double time;
    std::int64_t frame; // the frame it is due on at 60 frames per second
};

// This suite has no name generator, so the printed time is what tells its cases apart in the test
// output.
void PrintTo(const TimedCase& c, std::ostream* os) {
    *os << "at " << c.time << " s";
}

class TimedEntries : public ::testing::TestWithParam<TimedCase> {};

TEST_P(TimedEntries, PlayOnTheFirstFrameThatReachesTheirTime) {
    test::TouchWorld touch;
    touch.script().Add(engine::TouchTimeline::Entry::AtTime(GetParam().time, {Kind::Press, 0, {1, 1}}));
    // Stops on the first frame that reports the press. The limit of 200 frames, far above the
    // latest expected frame of 60, ends the loop if the press never plays, and the checks below
    // then fail.
    while (engine::Input::touchCount() == 0 && touch.frame() < 200) {
        touch.Step();
    }
    EXPECT_EQ(touch.frame(), GetParam().frame);
    // An entry that has been played must not stay queued.
    EXPECT_EQ(touch.script().pending(), 0u);
}

// Frame n reaches n/60 s. A time of 0.02 s lies between 0.0167 and 0.0333, so it plays on frame 2,
// and 0.51 s is 30.6 frames, so it plays on frame 31. A time exactly on a boundary belongs to the
// frame that reaches it, as 0.5 s does to frame 30; rounding in the summed frame time must not
// push it one later. Time 0 plays on frame 1, the first there is.
INSTANTIATE_TEST_SUITE_P(InputSystem, TimedEntries,
                         ::testing::Values(TimedCase{0.0, 1}, TimedCase{1.0 / 60.0, 1}, TimedCase{0.02, 2},
                                           TimedCase{0.5, 30}, TimedCase{0.51, 31}, TimedCase{1.0, 60}));

} // namespace
