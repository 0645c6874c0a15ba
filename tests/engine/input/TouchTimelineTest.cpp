/*
 * Feeds JSON text to TouchTimeline::Parse and files to TouchTimeline::Load, then checks either the
 * entries that come back or the errors left when nothing does. Errors travel through a vector the
 * caller owns; each holds the file name passed in, a slash-separated path to the faulty value and
 * a reason. The refused documents run as a table in which each one is paired with its full list of
 * errors, so their wording and order are under test too. The file test writes to a temporary
 * directory that it removes itself.
 */
#include "engine/input/TouchTimeline.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using engine::ContentError;
using engine::TouchTimeline;
using Kind = engine::TouchEvent::Kind;

// Joins the errors one per line for an assertion's failure message; an empty vector gives an empty
// string.
std::string Report(const std::vector<ContentError>& errors) {
    std::string text;
    for (const ContentError& e : errors) {
        text += e.ToString() + "\n";
    }
    return text;
}

TEST(TouchTimelineTest, ReadsEventsByTimeAndByFrame) {
    std::vector<ContentError> errors;
    // Between them the four entries use every event type, both ways of giving the moment, and an
    // entry without a finger.
    const auto timeline = TouchTimeline::Parse(R"({"description": "drag", "events": [
        {"frame": 3, "type": "press", "finger": 2, "position": [10, 20.5]},
        {"time": 0.25, "type": "move", "position": [11, 21]},
        {"time": 1, "type": "release", "finger": 2, "position": [12, 22]},
        {"frame": 9, "type": "cancel", "finger": 4, "position": [0, 0]}
    ]})",
                                               "drag.json", errors);
    // ASSERT leaves the test here if nothing was parsed, because the lines below dereference the
    // result.
    ASSERT_TRUE(timeline) << Report(errors);
    ASSERT_EQ(timeline->entries.size(), 4u);
    const auto& e = timeline->entries;
    EXPECT_EQ(e[0].frame, 3);
    // An entry keeps only the moment it was written with: given a frame, its time stays empty, and
    // the reverse holds for e[1].
    EXPECT_FALSE(e[0].time);
    EXPECT_EQ(e[0].event.kind, Kind::Press);
    EXPECT_EQ(e[0].event.fingerId, 2);
    EXPECT_EQ(e[0].event.position, engine::Vec2(10, 20.5f));
    // 0.25 is exact in binary, as is 20.5 above, so plain equality is enough.
    EXPECT_EQ(e[1].time, 0.25);
    EXPECT_FALSE(e[1].frame);
    EXPECT_EQ(e[1].event.fingerId, 0) << "the finger defaults to 0";
    EXPECT_EQ(e[1].event.kind, Kind::Move);
    EXPECT_EQ(e[2].event.kind, Kind::Release);
    EXPECT_EQ(e[3].event.kind, Kind::Cancel);
    EXPECT_EQ(e[3].event.fingerId, 4);
}

// One refused document. The name also becomes the suffix of the generated test's name, so it must
// be unique and made of letters and digits.
struct ErrorCase {
    const char* name;
    const char* text;
    std::vector<std::string> expected; // "path: reason" of every error, in order
};

// GoogleTest finds this by argument-dependent lookup and prints the name as the parameter, where
// it would otherwise dump the struct's raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class TimelineErrors : public ::testing::TestWithParam<ErrorCase> {};

// Compares whole lists, so an extra error, a missing one or a change of order fails. An error
// about the document as a whole has an empty path, which is why the expected text of NotAnObject
// starts with the colon.
TEST_P(TimelineErrors, NameThePathAndTheReason) {
    std::vector<ContentError> errors;
    EXPECT_FALSE(TouchTimeline::Parse(GetParam().text, "t.json", errors));
    std::vector<std::string> got;
    for (const ContentError& e : errors) {
        EXPECT_EQ(e.file, "t.json");
        got.push_back(e.path + ": " + e.reason);
    }
    EXPECT_EQ(got, GetParam().expected);
}

// Most rows hold a single mistake. MisspeltKey gives two errors, since "positon" is unknown and
// the required "position" is then absent. The last row shows that parsing goes on after a bad
// entry: entry 0 is good, entry 1 lacks both type and position, entry 2 is a number, so three
// errors come back, and the good entry does not rescue the result.
INSTANTIATE_TEST_SUITE_P(
    TouchTimeline, TimelineErrors,
    ::testing::Values(
        ErrorCase{"NotAnObject", "[1, 2]", {": expected a JSON object at the top"}},
        ErrorCase{"NoEvents", "{}", {"/events: missing: expected an array of touch events"}},
        ErrorCase{"EventsNotAnArray",
                  R"({"events": {"frame": 1}})",
                  {"/events: expected an array of touch events, found object"}},
        ErrorCase{"UnknownTopKey", R"({"events": [], "screen": [1, 2]})", {"/screen: unknown key"}},
        ErrorCase{"DescriptionNotText",
                  R"({"events": [], "description": 3})",
                  {"/description: expected a string, found number"}},
        ErrorCase{
            "EventNotAnObject", R"({"events": [5]})", {"/events/0: expected an event object, found number"}},
        ErrorCase{"NoMoment",
                  R"({"events": [{"type": "press", "position": [1, 2]}]})",
                  {"/events/0: missing \"time\" or \"frame\""}},
        ErrorCase{"BothMoments",
                  R"({"events": [{"time": 1, "frame": 2, "type": "press", "position": [1, 2]}]})",
                  {"/events/0: give either \"time\" or \"frame\", not both"}},
        ErrorCase{"NegativeTime",
                  R"({"events": [{"time": -0.5, "type": "press", "position": [1, 2]}]})",
                  {"/events/0/time: must not be negative"}},
        ErrorCase{"TimeAsText",
                  R"({"events": [{"time": "soon", "type": "press", "position": [1, 2]}]})",
                  {"/events/0/time: expected a number of seconds, found string"}},
        ErrorCase{"FrameZero",
                  R"({"events": [{"frame": 0, "type": "press", "position": [1, 2]}]})",
                  {"/events/0/frame: frames count from 1"}},
        ErrorCase{"FractionalFrame",
                  R"({"events": [{"frame": 1.5, "type": "press", "position": [1, 2]}]})",
                  {"/events/0/frame: expected a whole frame number, found number"}},
        ErrorCase{"NoType",
                  R"({"events": [{"frame": 1, "position": [1, 2]}]})",
                  {"/events/0/type: missing: expected press, move, release or cancel"}},
        ErrorCase{"UnknownType",
                  R"({"events": [{"frame": 1, "type": "tap", "position": [1, 2]}]})",
                  {"/events/0/type: unknown event type \"tap\" (expected press, move, release or cancel)"}},
        ErrorCase{"NegativeFinger",
                  R"({"events": [{"frame": 1, "finger": -1, "type": "press", "position": [1, 2]}]})",
                  {"/events/0/finger: expected a finger id from 0 to 1000000"}},
        ErrorCase{"FingerAsText",
                  R"({"events": [{"frame": 1, "finger": "left", "type": "press", "position": [1, 2]}]})",
                  {"/events/0/finger: expected a whole finger id, found string"}},
        ErrorCase{"NoPosition",
                  R"({"events": [{"frame": 1, "type": "press"}]})",
                  {"/events/0/position: missing: expected [x, y] in screen pixels"}},
        ErrorCase{"ThreeCoordinates",
                  R"({"events": [{"frame": 1, "type": "press", "position": [1, 2, 3]}]})",
                  {"/events/0/position: expected [x, y] in screen pixels"}},
        ErrorCase{"MisspeltKey",
                  R"({"events": [{"frame": 1, "type": "press", "positon": [1, 2]}]})",
                  {"/events/0/positon: unknown key",
                   "/events/0/position: missing: expected [x, y] in screen pixels"}},
        ErrorCase{"EveryBadEntryIsReported",
                  R"({"events": [{"frame": 1, "type": "press", "position": [1, 2]}, {"frame": 2}, 7]})",
                  {"/events/1/type: missing: expected press, move, release or cancel",
                   "/events/1/position: missing: expected [x, y] in screen pixels",
                   "/events/2: expected an event object, found number"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TouchTimelineTest, MalformedJsonNamesLineAndColumn) {
    std::vector<ContentError> errors;
    EXPECT_FALSE(TouchTimeline::Parse("{\"events\": [\n  {\"frame\": 1,,}\n]}", "t.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path, "");
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    EXPECT_EQ(errors[0].reason.rfind("invalid JSON: ", 0), 0u) << errors[0].reason;
    EXPECT_NE(errors[0].reason.find("line 2"), std::string::npos) << errors[0].reason;
}

TEST(TouchTimelineTest, FilesThatCannotBeReadAreRefused) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("slingdash-timeline-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before Load reads it.
    std::ofstream(dir / "good.json") << R"({"events": [{"frame": 1, "type": "press", "position": [1, 2]}]})";

    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    // The directory exists and the other path does not, so the two must be told apart by their
    // reasons. Each round starts with an empty vector, or the count of one would fail the second
    // time.
    for (const Case& c :
         {Case{dir / "absent.json", "no such file"}, Case{dir, "is a directory, not a file"}}) {
        std::vector<ContentError> errors;
        EXPECT_FALSE(TouchTimeline::Load(c.file, errors)) << c.file;
        ASSERT_EQ(errors.size(), 1u) << c.file;
        EXPECT_EQ(errors[0].file, c.file.string());
        EXPECT_EQ(errors[0].reason, c.reason);
    }
    std::vector<ContentError> errors;
    // The directory goes before the ASSERT, which would otherwise return from the test and leave
    // it on disk. The timeline is already in memory, so its entries can still be counted.
    const auto good = TouchTimeline::Load(dir / "good.json", errors);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(good) << Report(errors);
    EXPECT_EQ(good->entries.size(), 1u);
}

} // namespace
