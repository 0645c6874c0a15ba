// The balance tool: the report's numbers, the raw results, the parallel runs (the same results as
// one worker gives) and the page in a real browser.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/BalanceReport.h"
#include "app/BalanceRun.h"
#include "app/SvgChart.h"
#include "tests/support/RunCommand.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Tests the balance report at three depths: library functions fed hand-built results, the balance
// command run as a process, and the finished page loaded in headless Chromium. Result() supplies
// plausible rows that a test alters before it turns them into HTML or CSV and searches the text
// for exact fragments. The BalanceCommand fixture points every command at the training yard and
// gives it a scratch folder for output. The browser test needs the command to have written its
// page first, and it shares the expected chart count with the HTML test.
const std::string kYard = std::string(SLINGDASH_SOURCE_DIR) + "/tests/fixtures/training-yard";

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// Builds a row with fixed fight figures so that a test varies only what it is about. The player is
// left at its default, which the CSV test expects to see as "bot".
app::BalanceResult Result(const std::string& level, std::uint64_t seed, const std::string& outcome,
                          double seconds) {
    app::BalanceResult r;
    r.job = {0, level, "default", seed};
    r.outcome = outcome;
    r.seconds = seconds;
    r.healthLow = 0.5;
    r.kills = 10;
    // The sum is 400, so dash's share is 300 / 400 = 75 %, the figure the page test looks for.
    r.damageDealt = {{"dash", 300}, {"Frost Step", 100}};
    r.damageTaken = {{"melee", 30}};
    r.powers = {"Frost Step"};
    return r;
}

// The expected values are filled by position: least, first quartile, median, third quartile, most,
// then the count.
struct SpreadCase {
    std::vector<double> sample;
    app::SvgChart::Spread expected;
};

TEST(SvgChart, TheSpreadOfASampleIsItsLeastQuartilesAndMost) {
    // Quartiles are interpolated between neighbours of the sorted sample. With four values the
    // first quartile lies at position 0.25 * 3 = 0.75, so 10 + 0.75 * 10 = 17.5. The third case is
    // out of order on purpose, and an empty sample must give zeros.
    const std::vector<SpreadCase> cases = {
        {{}, {0, 0, 0, 0, 0, 0}},
        {{7}, {7, 7, 7, 7, 7, 1}},
        {{4, 1, 3, 2, 5}, {1, 2, 3, 4, 5, 5}},
        {{10, 20, 30, 40}, {10, 17.5, 25, 32.5, 40, 4}},
    };
    for (const SpreadCase& c : cases) {
        const auto s = app::SvgChart::Spread::Of(c.sample);
        EXPECT_EQ(s.count, c.expected.count);
        EXPECT_DOUBLE_EQ(s.min, c.expected.min);
        EXPECT_DOUBLE_EQ(s.q1, c.expected.q1);
        EXPECT_DOUBLE_EQ(s.median, c.expected.median);
        EXPECT_DOUBLE_EQ(s.q3, c.expected.q3);
        EXPECT_DOUBLE_EQ(s.max, c.expected.max);
    }
}

TEST(BalanceReport, ThePageDrawsEveryChartInlineWithTheRunsFigures) {
    // The angle brackets in the name test the escaping. The lost run lasts 30 s, so a clear time
    // that wrongly included it would come out as 45 s and not 50 s.
    std::vector<app::BalanceResult> results = {
        Result("Level <1>", 1, "win", 40), Result("Level <1>", 2, "win", 50),
        Result("Level <1>", 3, "fail", 30), Result("Level <1>", 4, "win", 60)};
    const std::string html = app::BalanceReportHtml(results, {"content", 4, 1.0, 240.0});
    EXPECT_EQ(Count(html, "<svg class=\"chart\""), static_cast<std::size_t>(app::BalanceReportChartCount()));
    // Adding any other link raises the left side alone, so equality means each address found is
    // the namespace.
    EXPECT_EQ(Count(html, "http://") + Count(html, "https://"), Count(html, "http://www.w3.org/2000/svg"))
        << "nothing but the SVG namespace may point off the page";
    EXPECT_EQ(html.find("Level <1>"), std::string::npos) << "names are escaped";
    EXPECT_NE(html.find("Level &lt;1&gt;"), std::string::npos);
    // 3 wins of 4; clear time of won runs 40, 50, 60; dash did 75 % of the damage dealt.
    EXPECT_NE(html.find("<td>75.0 %</td><td>50.0 s</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("dash, share: 75 %"), std::string::npos);
    EXPECT_NE(html.find("Frost Step, picked in run: 100 %"), std::string::npos);
}

// Whole runs are counted by how many evolved one power and two or more; each level shows the bot's
// first tries beside the random-input and idle players' tries from the same starts, and only the
// bot's go into the charts.
TEST(BalanceReport, RunsCountEvolutionsAndPlayersStandSideBySide) {
    std::vector<app::BalanceResult> runs;
    const std::vector<std::vector<std::string>> evolved = {
        {}, {"Flame Wave"}, {"Flame Wave", "Frost Step"}, {"Flame Wave", "Frost Step", "Laser Eyes"}};
    // Run i has evolved i powers and only the last one is cleared, which makes the evolution
    // counts 0, 1, 2 and 3.
    for (std::size_t i = 0; i < evolved.size(); ++i) {
        app::BalanceResult run = Result("Level 1", i + 1, i == 3 ? "win" : "fail", 200);
        run.job.wholeRun = true;
        run.runCleared = i == 3;
        run.evolved = evolved[i];
        runs.push_back(run);
    }
    std::vector<app::BalanceResult> results = {Result("Level 1", 1, "win", 40),
                                               Result("Level 1", 2, "win", 40)};
    // The random player wins one of four tries and the idle one none of two, giving 25.0 % and 0.0
    // % beside the bot's two wins of two.
    for (const auto& [player, outcomes] : std::vector<std::pair<std::string, std::vector<const char*>>>{
             {"random", {"win", "fail", "fail", "fail"}}, {"idle", {"fail", "fail"}}}) {
        for (const char* outcome : outcomes) {
            app::BalanceResult r = Result("Level 1", 1, outcome, 30);
            r.job.player = player;
            results.push_back(r);
        }
    }
    const std::string html = app::BalanceReportHtml(results, {"content", 4, 1.0, 240.0}, runs);
    // Four runs, one cleared, three with at least one evolution, two with at least two, and a mean
    // of (0 + 1 + 2 + 3) / 4 = 1.5.
    EXPECT_NE(html.find("<td>default</td><td>4</td><td>1</td><td>3</td><td>2</td><td>1.5</td>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<td>Level 1</td><td>100.0 % of 2</td><td>25.0 % of 4</td><td>0.0 % of 2</td>"),
              std::string::npos)
        << html;
    // Had the other players' six tries been mixed in, these cells would read 8 and 3.
    EXPECT_NE(html.find("<td>Level 1</td><td>2</td><td>2</td>"), std::string::npos)
        << "the level table counts the bot's tries alone";
}

// Exact halves round one way, up: 61 and 71 wins of 80 are 76.25 % and 88.75 %.
TEST(BalanceReport, FiguresRoundHalvesTheSameWay) {
    std::vector<app::BalanceResult> results;
    for (std::uint64_t seed = 1; seed <= 80; ++seed) {
        results.push_back(Result("Level A", seed, seed <= 61 ? "win" : "fail", 40));
        results.push_back(Result("Level B", seed, seed <= 71 ? "win" : "fail", 40));
    }
    const std::string html = app::BalanceReportHtml(results, {"content", 4, 1.0, 240.0});
    // Both percentages are exact in binary, so they are true ties. Rounding ties to even would
    // give 76.2 here but still 88.8 below, which is why two levels are needed to show the
    // direction.
    EXPECT_NE(html.find("<td>76.3 %</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td>88.8 %</td>"), std::string::npos) << html;
}

TEST(BalanceReport, TheCsvHoldsOneRowPerRunWithAColumnPerDamageSource) {
    std::vector<app::BalanceResult> results = {Result("Level 1", 1, "win", 40),
                                               Result("Level 1", 2, "timeout", 300)};
    // The second row now has a source the first lacks and the reverse, so the header must be the
    // union of both and each row must put 0 where it has no figure.
    results[1].damageDealt = {{"bolt", 5}};
    const std::string csv = app::BalanceResultsCsv(results);
    std::istringstream lines(csv);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) {
        rows.push_back(line);
    }
    ASSERT_EQ(rows.size(), 3u) << csv;
    // Damage sources are sorted by byte value, which puts the capital of "Frost Step" before
    // "bolt" and "dash".
    EXPECT_EQ(
        rows[0],
        "level,levelName,policy,player,seed,outcome,seconds,healthLow,kills,dashes,levelUps,powers,evolved,"
        "dealt:Frost Step,dealt:bolt,dealt:dash,taken:melee");
    EXPECT_EQ(rows[1],
              "0,\"Level 1\",default,bot,1,win,40.000,0.500,10,0,0,\"Frost Step\",\"\",100,0,300,30");
    EXPECT_EQ(rows[2], "0,\"Level 1\",default,bot,2,timeout,300.000,0.500,10,0,0,\"Frost Step\",\"\",0,5,0,"
                       "30");
}

class BalanceCommand : public ::testing::Test {
protected:
    // The arguments are pasted into a command line as they stand, so a value with spaces needs its
    // own shell quotes.
    test::CommandResult Balance(const std::string& arguments) {
        return test::RunCommand(test::GameCommand("balance --content " + kYard + " " + arguments));
    }

    // Must stay above dir, which refers to this object's path: members are initialised in the
    // order they are declared.
    test::ScratchFolder scratch{"slingdash-balance"};
    const std::filesystem::path& dir = scratch.path();
};

TEST_F(BalanceCommand, WorkersInParallelGiveTheResultsOneWorkerGives) {
    // Each call has its own output folder, so the second cannot overwrite the file the first is
    // compared with.
    const test::CommandResult parallel = Balance("--runs 6 --jobs 3 --out " + (dir / "three").string());
    ASSERT_EQ(parallel.exitCode, 0) << parallel.output;
    EXPECT_NE(parallel.output.find("6/6 level runs"), std::string::npos)
        << "the progress bar reaches the end";
    EXPECT_NE(parallel.output.find("level runs per minute"), std::string::npos);
    const test::CommandResult serial = Balance("--runs 6 --jobs 1 --out " + (dir / "one").string());
    ASSERT_EQ(serial.exitCode, 0) << serial.output;

    const std::string csv = test::ReadFile(dir / "three" / "results.csv");
    EXPECT_EQ(csv, test::ReadFile(dir / "one" / "results.csv"));
    // A header and six rows, the last one also ended by a newline.
    EXPECT_EQ(Count(csv, "\n"), 7u) << csv;
    for (int seed = 1; seed <= 6; ++seed) {
        EXPECT_NE(csv.find(",default,bot," + std::to_string(seed) + ",win,"), std::string::npos) << csv;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "three" / "report.html"));
}

TEST_F(BalanceCommand, OptionsNamingWhatDoesNotExistAreRefused) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--levels 2", "no level 2; the set holds 1"},
        {"--policies hoard", "unknown card policy \"hoard\""},
    };
    for (const auto& [arguments, says] : cases) {
        const test::CommandResult run = Balance(arguments + " --out " + dir.string());
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(says), std::string::npos) << run.output;
    }
}

// Chromium from the PATH, or the one SLINGDASH_CHROMIUM names.
std::string FindChromium() {
    // A variable that is set but empty counts as unset, and the search goes on to the PATH.
    if (const char* set = std::getenv("SLINGDASH_CHROMIUM"); set != nullptr && set[0] != '\0') {
        return set;
    }
    for (const char* name : {"chromium", "chromium-browser"}) {
        // The shell's "command -v" prints where a program is and exits non-zero when there is
        // none.
        const test::CommandResult which = test::RunCommand(std::string("command -v ") + name);
        if (which.exitCode == 0 && !which.output.empty()) {
            return which.output.substr(0, which.output.find('\n'));
        }
    }
    return "";
}

TEST_F(BalanceCommand, ABrowserRendersEveryChartOfTheReportWithoutErrors) {
    const std::string chromium = FindChromium();
    if (chromium.empty()) {
        GTEST_SKIP()
            << "no chromium on the PATH (deps/debian-packages.txt installs it; or set SLINGDASH_CHROMIUM)";
    }
    ASSERT_EQ(Balance("--runs 4 --jobs 2 --out " + (dir / "report").string()).exitCode, 0);
    const std::filesystem::path profile = dir / "profile";
    std::filesystem::create_directories(profile);
    // The separate profile keeps the run apart from the user's own browser state. The virtual time
    // budget lets the page's timers run ahead before the DOM is printed.
    std::string command =
        chromium +
        " --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking"
        " --disable-component-update --disable-sync --user-data-dir=" +
        profile.string() + " --virtual-time-budget=5000";
    if (::geteuid() == 0) {
        command += " --no-sandbox"; // the sandbox refuses to start as root
    }
    // The dump shows the DOM after the scripts have run. Standard error is dropped so that the
    // browser's log lines do not mix with it.
    const test::CommandResult dom = test::RunCommand(
        command + " --dump-dom file://" + (dir / "report" / "report.html").string() + " 2>/dev/null");
    ASSERT_EQ(dom.exitCode, 0) << dom.output;
    std::smatch body;
    // Only the opening body tag is examined, so the same attribute text inside a script cannot
    // satisfy the checks.
    ASSERT_TRUE(std::regex_search(dom.output, body, std::regex("<body[^>]*>"))) << dom.output;
    const std::string tag = body.str();
    EXPECT_NE(tag.find("data-charts-rendered=\"" + std::to_string(app::BalanceReportChartCount()) + "\""),
              std::string::npos)
        << tag;
    // The attribute has to be there and be empty; a page that never set it fails as well.
    EXPECT_NE(tag.find("data-render-errors=\"\""), std::string::npos) << tag;
}

} // namespace
