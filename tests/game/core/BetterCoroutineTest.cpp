/*
 * Runs BetterCoroutine frame by frame and compares what its start, action and end callbacks do.
 * Record stamps each callback it supplies with the frame it ran in, so order and timing can be
 * compared in one list. Frame 0 is the time before the first Step, and a frame is 1/60 s. The
 * cases cover lengths at and below zero, stepped actions, retiming a running routine and stopping
 * one early.
 */
#include "game/core/BetterCoroutine.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"

#include "tests/support/TestWorld.h"

namespace game::testing {
namespace {

struct Host : engine::Component {};

// Every callback as "<frame>:<event>", the frame being the one the callback ran in.
struct Record {
    std::vector<std::string> lines;

    void Write(const std::string& what) {
        lines.push_back(std::to_string(engine::Time::frameCount()) + ":" + what);
    }
    BetterCoroutine::Callback Start() {
        return [this] { Write("start"); };
    }
    BetterCoroutine::ActionCallback Action() {
        return [this](float t) { Write("action " + Format(t)); };
    }
    BetterCoroutine::Callback End() {
        return [this] { Write("end"); };
    }
    static std::string Format(float t) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", t);
        return text;
    }
};

class BetterCoroutineTest : public ::testing::Test {
protected:
    engine::World& world() { return _test.world(); }
    void Step(int frames = 1) { _test.Step(frames); }

    ::test::TestWorld _test;
    // Uses _test, so it must be declared after it: members are initialised in declaration order.
    Host* host = _test.world().CreateObject("host")->AddComponent<Host>();
    Record record;
};

// A length below zero finishes before CreateCoroutine returns, with one action that receives the
// length itself.
TEST_F(BetterCoroutineTest, ANegativeLengthRunsWholeInsideStart) {
    auto routine =
        BetterCoroutine::CreateCoroutine(host, -1.0f, 0.0f, record.Start(), record.Action(), record.End());
    EXPECT_EQ(record.lines, (std::vector<std::string>{"0:start", "0:action -1.00", "0:end"}));
    EXPECT_FALSE(routine->IsRunning());
}

TEST_F(BetterCoroutineTest, WaitsForTimeToPassAndActsEveryFrameMeanwhile) {
    auto routine =
        BetterCoroutine::CreateCoroutine(host, 0.0f, 0.0f, record.Start(), record.Action(), record.End());
    engine::Time::setTimeScale(0.0f);
    Step(2);
    EXPECT_TRUE(routine->IsRunning());
    engine::Time::setTimeScale(1.0f);
    Step(2);
    // Frames 1 and 2 add no time, and an elapsed time of 0 does not pass a length of 0. Frame 3
    // brings 1/60 s: the usual action gets 0.02, then a closing action gets the length, then end
    // runs.
    EXPECT_EQ(record.lines, (std::vector<std::string>{"0:start", "1:action 0.00", "2:action 0.00",
                                                      "3:action 0.02", "3:action 0.00", "3:end"}));
    EXPECT_FALSE(routine->IsRunning());
}

TEST_F(BetterCoroutineTest, APlainDelayEndsOnTheFrameThatPassesItEvenWhenNobodyHoldsIt) {
    // The returned routine is dropped at once and must still run. Sixty frames reach 1 s without
    // passing it, so the end falls on frame 61.
    BetterCoroutine::CreateCoroutine(host, 1.0f, [this] { record.Write("end"); });
    Step(60);
    EXPECT_TRUE(record.lines.empty());
    Step(5);
    EXPECT_EQ(record.lines, std::vector<std::string>{"61:end"});
}

TEST_F(BetterCoroutineTest, SteppedModeActsAtTheFirstFrameAtOrAfterEachStep) {
    auto routine = BetterCoroutine::CreateCoroutine(host, 0.5f, 0.1f, nullptr, record.Action(), record.End());
    Step(40);
    // Six frames make exactly 0.1 s here, so a strict test would act a frame later each time.
    EXPECT_EQ(record.lines,
              (std::vector<std::string>{"6:action 0.10", "12:action 0.20", "18:action 0.30", "24:action 0.40",
                                        "30:action 0.50", "30:action 0.50", "30:end"}));
    EXPECT_FLOAT_EQ(routine->Duration(), 0.5f);
}

TEST_F(BetterCoroutineTest, NewTimingAppliesButTheModeStays) {
    auto everyFrame =
        BetterCoroutine::CreateCoroutine(host, 0.1f, 0.0f, nullptr, record.Action(), record.End());
    // 0.2 s is 12 frames, passed on frame 13. That makes 13 regular actions, then the closing
    // action and the end, 15 lines in all; with the old length the routine would be over within
    // the first ten frames.
    everyFrame->UpdateTiming(0.2f, 0.1f);
    Step(10);
    EXPECT_EQ(record.lines.size(), 10u) << "a routine started every frame keeps acting every frame";
    EXPECT_TRUE(everyFrame->IsRunning()) << "the new length applies";
    EXPECT_FLOAT_EQ(everyFrame->Duration(), 0.2f);
    Step(10);
    EXPECT_FALSE(everyFrame->IsRunning());
    ASSERT_EQ(record.lines.size(), 15u);
    EXPECT_EQ(record.lines[13], "13:action 0.20");
    EXPECT_EQ(record.lines[14], "13:end");
}

TEST_F(BetterCoroutineTest, StoppedRoutinesEndSilently) {
    struct Case {
        const char* name;
        void (*stop)(BetterCoroutine&, Host&);
        std::size_t actions; // the frame's own routines still run before a destruction is due
    };
    const Case cases[] = {
        {"Stop", [](BetterCoroutine& r, Host&) { r.Stop(); }, 10},
        {"host disabled", [](BetterCoroutine&, Host& h) { h.setEnabled(false); }, 10},
        {"host object destroyed",
         [](BetterCoroutine&, Host& h) { h.gameObject().world().Destroy(&h.gameObject()); }, 11},
    };
    for (const Case& c : cases) {
        Host* caseHost = world().CreateObject(c.name)->AddComponent<Host>();
        std::vector<std::string> lines;
        auto routine = BetterCoroutine::CreateCoroutine(
            caseHost, 0.5f, 0.0f, nullptr, [&lines](float) { lines.push_back("action"); },
            [&lines] { lines.push_back("end"); });
        Step(10);
        c.stop(*routine, *caseHost);
        Step(60);
        EXPECT_EQ(lines.size(), c.actions) << c.name;
        // Being stopped does not count as finishing: IsRunning stays true in all three cases, so
        // it cannot tell a stopped routine from a live one.
        EXPECT_TRUE(routine->IsRunning()) << c.name;
    }
}

} // namespace
} // namespace game::testing
