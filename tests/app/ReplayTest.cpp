// Replays through the real command line: recorded runs play back byte for byte, in other processes
// too; replays from other builds or content are refused; a run that parts from its recording is
// caught at the first event that differs.
#include "app/Replay.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/ReplayStore.h"
#include "tests/support/RunCommand.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Records runs with the real command line, plays them back in new processes and compares traces,
// messages and exit statuses. Most tests follow one path: RecordBot writes a replay and its trace,
// Rewrite changes the replay's JSON, and the `replay` command judges the result. Exit status 0
// means the replay was accepted, 1 that it played but differed or that output could not be
// written, and 2 that it was refused. The last test calls the replay store directly instead. Each
// test works in its own scratch folder.
const std::string kContent = std::string(SLINGDASH_SOURCE_DIR) + "/content";
const std::string kYard = std::string(SLINGDASH_SOURCE_DIR) + "/tests/fixtures/training-yard";

// A newline at the end of the text does not add an empty last line, so the size is the number of
// trace lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class ReplayTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // A bot run recorded to `replay`, its trace kept in `trace`.
    void RecordBot(const std::string& content, int seed, int frames, const std::string& replay,
                   const std::string& trace) {
        // The shell redirection sends the run's standard output, which is its trace, into a file
        // that can later be compared byte for byte with a replayed one.
        const test::CommandResult run = test::RunCommand(
            test::GameCommand("sim --content " + content + " --autopilot --frames " + std::to_string(frames) +
                              " --seed " + std::to_string(seed) + " --record " + replay + " > " + trace));
        // A failed ASSERT leaves only this helper; the test that called it carries on with its
        // next statement.
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    // The file is read and parsed in full before it is opened for writing, because opening it
    // empties it. `change` may alter the document or replace it altogether.
    void Rewrite(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json replay = nlohmann::json::parse(test::ReadFile(file));
        change(replay);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << replay.dump();
    }

    // Has to stay declared before `dir`, which refers to the path held in here; members are
    // initialised in the order they are declared.
    test::ScratchFolder scratch{"slingdash-replay"};
    const std::filesystem::path& dir = scratch.path();
};

TEST_F(ReplayTest, BotRunsOfTheShippedArenaReplayByteForByte) {
    for (const int seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string replay = Path("run.json");
        // Long enough for a level to end within the recording, which the check for a world digest
        // below depends on.
        RecordBot(kContent, seed, 20000, replay, Path("recorded.txt"));
        const test::CommandResult run =
            test::RunCommand(test::GameCommand("replay " + replay + " --trace " + Path("replayed.txt")));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("replay matches: 20000 frames"), std::string::npos) << run.output;
        const std::string recorded = test::ReadFile(Path("recorded.txt"));
        EXPECT_EQ(test::ReadFile(Path("replayed.txt")), recorded);
        // The level ended, so a world digest was compared too.
        EXPECT_NE(recorded.find(R"("event":"worldDigest")"), std::string::npos);
        // Without a touch in the trace, the match would say nothing about whether recorded input
        // is played back.
        EXPECT_NE(recorded.find(R"("event":"touch")"), std::string::npos);
    }
}

TEST_F(ReplayTest, TheSameSeedAndInputGiveTheSameTraceInTwoProcesses) {
    // One run is steered by the bot and the other by an input file, so both sources of input are
    // held to the same rule.
    const std::vector<std::string> runs = {
        "sim --content " + kContent + " --autopilot --frames 6000 --seed 7",
        "sim --content " + kYard + " --frames 480 --seed 3 --input " + kYard + "/input/arena-demo.json",
    };
    for (const std::string& args : runs) {
        SCOPED_TRACE(args);
        const test::CommandResult first = test::RunCommand(test::GameCommand(args + " > " + Path("a.txt")));
        const test::CommandResult second = test::RunCommand(test::GameCommand(args + " > " + Path("b.txt")));
        ASSERT_EQ(first.exitCode, 0) << first.output;
        ASSERT_EQ(second.exitCode, 0) << second.output;
        const std::string a = test::ReadFile(Path("a.txt"));
        // Two empty or nearly empty traces would also be equal, so the trace must have some length
        // before the comparison means anything.
        EXPECT_GT(Lines(a).size(), 20u);
        EXPECT_EQ(a, test::ReadFile(Path("b.txt")));
    }
}

// `change` spoils one thing in a good recording, and `says` is the piece of the message that must
// name it.
struct Refusal {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    const char* says;
};

TEST_F(ReplayTest, AReplayOfAnotherBuildFormatOrShapeIsRefused) {
    const std::vector<Refusal> cases = {
        {"other build", [](nlohmann::json& r) { r["build"] = "0.0.1-0123456789ab"; },
         "recorded by build 0.0.1"},
        {"newer format", [](nlohmann::json& r) { r["slingdashReplay"] = 2; }, "replay format 2"},
        {"no frame times", [](nlohmann::json& r) { r.erase("frameTimes"); }, "/frameTimes: missing"},
        {"bad frame time", [](nlohmann::json& r) { r["frameTimes"][0][0] = -1.0; }, "frame time outside"},
        {"bad touch", [](nlohmann::json& r) { r["input"]["events"][0]["type"] = "pinch"; },
         "unknown event type"},
        {"not a replay",
         [](nlohmann::json& r) {
             // The nested braces make a JSON object with the single key "events", which replaces
             // the whole document.
             r = nlohmann::json{{"events", 1}};
         },
         "not a replay"},
        {"format as text", [](nlohmann::json& r) { r["slingdashReplay"] = "1"; }, "replay format \"1\""},
        {"seed as text", [](nlohmann::json& r) { r["seed"] = "one"; }, "/seed: expected a whole number"},
        {"level a fraction", [](nlohmann::json& r) { r["level"] = 2.5; }, "/level: expected a whole number"},
        // Beyond a signed 64-bit number: once read as -1, a level the replay never asked for.
        {"level beyond 64 bits", [](nlohmann::json& r) { r["level"] = UINT64_MAX; },
         "/level: expected a whole number"},
        {"card beyond 64 bits",
         [](nlohmann::json& r) {
             // Builds a list holding one choice, on frame 1, whose card is beyond the signed
             // 64-bit range. It must be refused as it is read, not wrapped to some other index.
             r["cards"] = {{{"frame", 1}, {"card", UINT64_MAX}}};
         },
         "/cards/0/card: expected a card index"},
        {"screen as text",
         [](nlohmann::json& r) {
             r["screens"][0]["size"] = {"wide", 960};
         },
         "/screens/0/size: expected [width, height]"},
        {"trace of numbers",
         [](nlohmann::json& r) {
             r["trace"] = {1, 2};
         },
         "/trace: expected an array of strings"},
        {"endless frames",
         [](nlohmann::json& r) {
             // Each entry is a frame time and how many frames in a row took it. Either entry alone
             // is below the limit of 10,000,000, but together they make 18,000,000, so the refusal
             // has to come from a running total and name the second entry.
             r["frameTimes"] = {{0.016, 9'000'000}, {0.017, 9'000'000}};
         },
         "/frameTimes/1: more than 10000000 frames"},
    };
    const std::string original = Path("original.json");
    RecordBot(kYard, 1, 120, original, Path("trace.txt"));
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string replay = Path("changed.json");
        // Each case starts from a fresh copy of the one recording, so changes do not add up from
        // case to case.
        std::filesystem::copy_file(original, replay, std::filesystem::copy_options::overwrite_existing);
        Rewrite(replay, c.change);
        const test::CommandResult run = test::RunCommand(test::GameCommand("replay " + replay));
        // Status 2 sets a replay that is refused apart from one that is played and found to
        // differ, which gives 1.
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("replay refused"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

// Files that are not JSON a replay can be read from: refused with the file, the place and the
// reason, as content is, never an abort.
TEST_F(ReplayTest, AFileThatIsNotReadableJsonIsRefusedWithItsPlaceAndReason) {
    const std::string original = Path("original.json");
    RecordBot(kYard, 1, 120, original, Path("trace.txt"));
    const std::string text = test::ReadFile(original);
    ASSERT_NE(text.find("\"seed\":1,"), std::string::npos) << "the recording should hold its seed";
    // The edits are made on the text because the JSON library will not parse 1e400, so Rewrite
    // could not produce these files. `from` must occur in the text: `replace` throws when handed
    // the position of a failed search.
    const auto replaced = [&text](const std::string& from, const std::string& to) {
        std::string changed = text;
        return changed.replace(changed.find(from), from.size(), to);
    };
    struct Unreadable {
        const char* name;
        std::string text;
        const char* says;
    };
    // The second case slips a new entry in ahead of the recorded ones, so the bad number is the
    // first value of the first entry, /frameTimes/0/0. The cut and empty files have no value to
    // point at, so only the reason is asked for.
    const std::vector<Unreadable> cases = {
        {"number beyond a double", replaced("\"seed\":1,", "\"seed\":1e400,"),
         "/seed: invalid JSON: number 1e400 is too large for a double"},
        {"deep number beyond a double", replaced("\"frameTimes\":[[", "\"frameTimes\":[[-1e400,1],["),
         "/frameTimes/0/0: invalid JSON: number -1e400 is too large for a double"},
        {"cut short", text.substr(0, text.size() / 2), "invalid JSON: parse error"},
        {"empty", "", "invalid JSON"},
    };
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string replay = Path("changed.json");
        std::ofstream(replay, std::ios::binary | std::ios::trunc) << c.text;
        const test::CommandResult run = test::RunCommand(test::GameCommand("replay " + replay));
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("slingdash: replay refused: " + replay + ": "), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    // A folder can be named like a file but not read as one; it must be refused in the same way.
    const test::CommandResult folder = test::RunCommand(test::GameCommand("replay " + dir.string()));
    EXPECT_EQ(folder.exitCode, 2) << folder.output;
    EXPECT_NE(folder.output.find("replay refused: " + dir.string()), std::string::npos) << folder.output;
}

TEST_F(ReplayTest, AReplayOfOtherContentIsRefused) {
    // The recording is made from a copy of the yard, so the test can change the content afterwards
    // without touching the shared fixture.
    const std::filesystem::path content = dir / "yard";
    std::filesystem::copy(kYard, content, std::filesystem::copy_options::recursive);
    const std::string replay = Path("run.json");
    RecordBot(content.string(), 1, 120, replay, Path("trace.txt"));
    // Shows that the replay is good while the content is untouched, so the refusal below can only
    // come from the change.
    ASSERT_EQ(test::RunCommand(test::GameCommand("replay " + replay)).exitCode, 0);

    // An extra newline leaves the settings' JSON values as they were. The replay is still refused,
    // so content is told apart by its bytes and not by what it means.
    std::ofstream(content / "settings.json", std::ios::app) << "\n";
    const test::CommandResult changed = test::RunCommand(test::GameCommand("replay " + replay));
    EXPECT_EQ(changed.exitCode, 2) << changed.output;
    EXPECT_NE(changed.output.find("is not the content"), std::string::npos) << changed.output;
    // The same holds for a folder given on the command line.
    const test::CommandResult other =
        test::RunCommand(test::GameCommand("replay " + replay + " --content " + kContent));
    EXPECT_EQ(other.exitCode, 2) << other.output;
}

// The first line where `a` and `b` differ, as "frame F, event E" of `b`.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Only the length both traces share is compared. If one is merely the start of the other, the
    // result is empty, which the caller has to treat as no difference found.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            const auto line = nlohmann::json::parse(b[i]);
            return "frame " + line["frame"].dump() + ", event " + line["event"].get<std::string>();
        }
    }
    return "";
}

TEST_F(ReplayTest, ARunThatPartsFromItsRecordingNamesTheFirstFrameAndEventThatDiffer) {
    const std::string replay = Path("run.json");
    RecordBot(kContent, 1, 3000, replay, Path("recorded.txt"));
    // Aim one recorded pull elsewhere: from there on the run goes its own way.
    Rewrite(replay, [](nlohmann::json& r) {
        // Only the first move after frame 600 is shifted, by 60 along the first coordinate, so the
        // replay begins as recorded and parts from it midway.
        for (auto& event : r["input"]["events"]) {
            if (event["type"] == "move" && event["frame"].get<int>() > 600) {
                event["position"][0] = event["position"][0].get<double>() + 60.0;
                break;
            }
        }
    });
    const test::CommandResult run =
        test::RunCommand(test::GameCommand("replay " + replay + " --trace " + Path("replayed.txt")));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The test finds the first difference for itself from the two trace files, so the place named
    // by the command is checked against a separate answer.
    const std::string where = FirstDifference(Lines(test::ReadFile(Path("recorded.txt"))),
                                              Lines(test::ReadFile(Path("replayed.txt"))));
    // An empty place would reduce the last check to the bare word "replayed" and let it pass on
    // any report.
    ASSERT_FALSE(where.empty());
    EXPECT_NE(run.output.find("replay differs at event"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("replayed " + where), std::string::npos) << run.output;
}

// Unlike Refusal, this carries its own exit status, because some of these changes are found only
// after the replay has played and give 1, while others give 2.
struct Ending {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    int exitCode;
    const char* says;
};

// A replay plays out how its run ended: the same frames, the same world after the last one, the
// same settings; and it takes no card that was not on offer.
TEST_F(ReplayTest, AReplayMustEndAsItsRunEndedAndTakeOnlyOfferedCards) {
    // Makes a change function for a given card. The index is captured by value because the inner
    // function is called long after this one has returned.
    const auto card = [](int index) { return [index](nlohmann::json& r) { r["cards"][0]["card"] = index; }; };
    // The card cases expect an offer of three, with indices 0 to 2, so 3 is the first one outside.
    // A replay naming such a card is refused, not clamped to the nearest card as
    // `PowerChoiceAnswer::Choose` would do.
    const std::vector<Ending> cases = {
        {"a frame more",
         [](nlohmann::json& r) {
             // One more entry of a single frame turns the recorded 3000 frames into 3001.
             r["frameTimes"].push_back({1.0 / 60.0, 1});
         },
         1, "replay differs at its end: it played 3001 frames, the run it records 3000"},
        {"another last frame time",
         [](nlohmann::json& r) {
             // One frame is taken from the last entry and given back as an entry of its own
             // lasting 0.02 s. The total stays 3000, so the frame count cannot give the change
             // away; only the world after the last frame can. The reference is used before the
             // push, which may move the entries.
             nlohmann::json& last = r["frameTimes"].back();
             last[1] = last[1].get<int>() - 1;
             r["frameTimes"].push_back({0.02, 1});
         },
         1, "replay differs at its end: the world ended otherwise after the last frame"},
        {"levels changed", [](nlohmann::json& r) { r["levels"] = 3; }, 1,
         "it plays levels 3 with player \"bot\", the run it records was levels 0"},
        {"player changed", [](nlohmann::json& r) { r["player"] = "timeline"; }, 1,
         "with player \"timeline\", the run it records was levels 0 with player \"bot\""},
        {"card 3 of 3", card(3), 2, "/cards/0: card 3 on frame"},
        {"card 7 of 3", card(7), 2, "/cards/0: card 7 on frame"},
        {"card 64 of 3", card(64), 2, "/cards/0: card 64 on frame"},
        {"card -1", card(-1), 2, "/cards/0: card -1 on frame"},
        {"no end", [](nlohmann::json& r) { r.erase("end"); }, 2, "/end: missing"},
    };
    const std::string original = Path("original.json");
    RecordBot(kContent, 1, 3000, original, Path("trace.txt"));
    const nlohmann::json recorded = nlohmann::json::parse(test::ReadFile(original));
    // The card cases edit the first recorded choice, so there must be one.
    ASSERT_FALSE(recorded["cards"].empty()) << "the run should have chosen a card";
    ASSERT_EQ(test::RunCommand(test::GameCommand("replay " + original)).exitCode, 0);
    for (const Ending& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string replay = Path("changed.json");
        std::filesystem::copy_file(original, replay, std::filesystem::copy_options::overwrite_existing);
        Rewrite(replay, c.change);
        const test::CommandResult run = test::RunCommand(test::GameCommand("replay " + replay));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        // A replay that is refused or differs must not also claim a match somewhere in its output.
        EXPECT_EQ(run.output.find("replay matches"), std::string::npos) << run.output;
    }
}

// What the recording holds is outside input: a line whose event is not text is reported as it
// stands, never an abort.
TEST_F(ReplayTest, ARecordedLineWithAnEventThatIsNotTextIsReportedAsADifference) {
    const std::string replay = Path("run.json");
    RecordBot(kYard, 1, 120, replay, Path("trace.txt"));
    // The line is valid JSON, but its event is a number. Code that insisted on text would throw
    // here, whereas the report has to print the 5 as it stands.
    Rewrite(replay, [](nlohmann::json& r) { r["trace"][0] = R"({"frame":1,"event":5})"; });
    const test::CommandResult run = test::RunCommand(test::GameCommand("replay " + replay));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("recorded frame 1, event 5, replayed frame"), std::string::npos) << run.output;
}

// Failed writes are failures (exit 1) that name where the output went; a run leaves nothing in the
// temporary folder, even when its store is refused.
TEST_F(ReplayTest, FailedWritesExitOneAndAReplayLeavesNoFilesBehind) {
    const std::string replay = Path("run.json");
    RecordBot(kYard, 1, 120, replay, Path("trace.txt"));
    // The missing folder fails when the file is opened. `/dev/full` opens normally and fails only
    // when data is written, so those two cases need the result of the writing itself to be
    // checked, for a trace file and for standard output.
    const struct {
        std::string arguments;
        const char* says;
    } writes[] = {
        {replay + " --trace " + Path("missing/trace.txt"), "cannot write the trace to "},
        {replay + " --trace /dev/full", "cannot write the trace to /dev/full"},
        {replay + " > /dev/full", "cannot write to standard output (/dev/full)"},
    };
    for (const auto& c : writes) {
        SCOPED_TRACE(c.arguments);
        // The parentheses run the command in a subshell, so a redirection inside a case applies to
        // the command alone and its error message can still be captured outside.
        const test::CommandResult run =
            test::RunCommand(std::string("(") + test::GameCommand("replay " + c.arguments) + ")");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }

    // Pointing TMPDIR at a new, empty folder makes anything left behind visible, with no files of
    // other programs in the way.
    const std::filesystem::path temporary = dir / "tmp";
    std::filesystem::create_directories(temporary);
    Rewrite(replay,
            [](nlohmann::json& r) { r["store"] = "bm90IGEgc3RvcmUgYXQgYWxs"; }); // "not a store at all"
    const test::CommandResult run =
        test::RunCommand("TMPDIR=" + temporary.string() + " " + test::GameCommand("replay " + replay));
    // The exact status is left open here; what matters is that the folder is empty after a run
    // with an unusable store.
    EXPECT_NE(run.exitCode, -1) << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(temporary)) << run.output;
}

TEST_F(ReplayTest, WindowRunsSaveReplaysThatPlayTheSameHeadless) {
    // The second run finds the store the first one left, and its replay carries a copy of it.
    for (int run = 0; run < 2; ++run) {
        // XDG_DATA_HOME moves the saves and replays into the scratch folder, away from the user's
        // own. Both runs share it, which is how the second finds the first one's store. The
        // offscreen driver lets the window run without a display.
        const test::CommandResult window = test::RunCommand(
            "SDL_VIDEODRIVER=offscreen XDG_DATA_HOME=" + dir.string() + " " +
            test::GameCommand("play --window --autopilot --content " + kContent + " --frames 150"));
        ASSERT_EQ(window.exitCode, 0) << window.output;
    }
    const std::filesystem::path folder = dir / "slingdash" / "replays";
    std::vector<std::filesystem::path> saved;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        saved.push_back(entry.path());
    }
    // Folder entries come in no fixed order. Sorting by name puts the older replay first, which
    // the use of `saved[1]` as the second run depends on.
    std::sort(saved.begin(), saved.end());
    ASSERT_EQ(saved.size(), 2u);
    const nlohmann::json second = nlohmann::json::parse(test::ReadFile(saved[1]));
    EXPECT_EQ(second["player"], "bot");
    // Equal frame times in a row share one entry, so more than one entry means the measured times
    // differed.
    EXPECT_GT(second["frameTimes"].size(), 1u) << "the window's measured frame times vary";
    EXPECT_FALSE(second["store"].get<std::string>().empty()) << "the store the first run left";

    // The store's bytes are kept before the replays run, so that any write to the player's saves
    // shows in the comparison at the end.
    const std::string store = test::ReadFile(dir / "slingdash" / "store.sqlite3");
    for (const std::filesystem::path& replay : saved) {
        const test::CommandResult headless = test::RunCommand(test::GameCommand("replay " + replay.string()));
        EXPECT_EQ(headless.exitCode, 0) << headless.output;
        EXPECT_NE(headless.output.find("replay matches: 150 frames"), std::string::npos) << headless.output;
    }
    EXPECT_EQ(test::ReadFile(dir / "slingdash" / "store.sqlite3"), store) << "replays leave the saves alone";
}

TEST_F(ReplayTest, TheWindowShowsAReplayToItsEnd) {
    const std::string replay = Path("run.json");
    RecordBot(kYard, 1, 60, replay, Path("trace.txt"));
    // One second of recorded play; the window draws for about three at its frame rate.
    const test::CommandResult run =
        test::RunCommand("SDL_VIDEODRIVER=offscreen " +
                         test::GameCommand("play --window --replay " + replay + " --frames 180"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("replay matches: 60 frames"), std::string::npos) << run.output;
}

// Closed before the recording ends, the window says where it stopped: no difference is claimed.
TEST_F(ReplayTest, AWindowReplayStoppedEarlySaysItWasStopped) {
    const std::string replay = Path("run.json");
    RecordBot(kYard, 1, 600, replay, Path("trace.txt"));
    const test::CommandResult run =
        test::RunCommand("SDL_VIDEODRIVER=offscreen " +
                         test::GameCommand("play --window --replay " + replay + " --frames 30"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("replay stopped at frame "), std::string::npos) << run.output;
    // Just the total of 600 is fixed. The frame it stopped at is left open, since the window paces
    // a replay by time and 30 drawn frames need not be 30 recorded ones.
    EXPECT_NE(run.output.find(" of 600; its "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("differs"), std::string::npos) << run.output;
}

TEST_F(ReplayTest, TheStoreKeepsTheNewestTwentyReplays) {
    app::ReplayStore store(dir / "replays");
    std::filesystem::create_directories(dir / "replays");
    std::ofstream(dir / "replays" / "notes.txt") << "kept";
    std::vector<std::filesystem::path> saved;
    // Three more than the store keeps, 23 with a limit of 20, so that the three oldest have to go.
    // The run number is stored as the seed, to tell the replays apart later.
    for (int run = 0; run < app::ReplayStore::kKept + 3; ++run) {
        app::Replay replay;
        replay.seed = static_cast<std::uint64_t>(run);
        std::string error;
        saved.push_back(store.Save(replay, error));
        ASSERT_FALSE(saved.back().empty()) << error;
    }
    std::vector<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "replays")) {
        left.push_back(entry.path());
    }
    std::sort(left.begin(), left.end());
    // The extra one is notes.txt, which does not count towards the limit: 20 replays and the note
    // make 21 files.
    ASSERT_EQ(left.size(), static_cast<std::size_t>(app::ReplayStore::kKept) + 1);
    EXPECT_EQ(left.front().filename(), "notes.txt"); // not a replay: left alone
    left.erase(left.begin());
    // Seeds 0, 1 and 2 are gone and 3 to 22 remain. Comparing with the sorted folder also shows
    // that the names sort in the order of saving.
    EXPECT_EQ(left, std::vector<std::filesystem::path>(saved.begin() + 3, saved.end()));
    std::string error;
    const auto newest = app::Replay::Load(saved.back(), error);
    ASSERT_TRUE(newest) << error;
    // Loading the last file shows that a saved replay can be read back and that the newest, seed
    // 22, was kept.
    EXPECT_EQ(newest->seed, static_cast<std::uint64_t>(app::ReplayStore::kKept + 2));
}

} // namespace
