// What a player hears over three levels of the bot's play, mixed as the device mixes it: never a
// clipped sample, hits grouped rather than rattling, and the figures reported with the file.
#include <filesystem>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/RunCommand.h"
#include "tests/support/ScratchFolder.h"

namespace {

double Figure(const std::string& report, const std::string& pattern) {
    std::smatch match;
    if (!std::regex_search(report, match, std::regex(pattern))) {
        ADD_FAILURE() << "no " << pattern << " in\n" << report;
        return -1.0;
    }
    return std::stod(match[1].str());
}

TEST(SoundOfARun, ThreeLevelsOfTheBotNeverClipAndHitsComeGrouped) {
    test::ScratchFolder scratch{"slingdash-sound"};
    const std::filesystem::path wav = scratch.path() / "run.wav";
    // The trace goes nowhere; the report comes on standard error.
    const test::CommandResult run = test::RunCommand(
        "(" +
        test::GameCommand("sim --content " + std::string(SLINGDASH_SOURCE_DIR) +
                          "/content --autopilot --levels 3 --seed 2 --sound " + wav.string()) +
        " > /dev/null)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string& report = run.output;
    EXPECT_GT(Figure(report, R"(: ([0-9.]+) s, peak)"), 60.0) << "three levels of play";
    EXPECT_EQ(Figure(report, R"(, ([0-9]+) clipped samples)"), 0.0);
    EXPECT_EQ(Figure(report, R"(, ([0-9]+) full-scale 100 ms windows)"), 0.0);
    EXPECT_LT(Figure(report, R"(peak (-[0-9.]+) dBFS)"), -0.9);
    EXPECT_LT(Figure(report, R"(above 10 kHz (-[0-9.]+) dBFS;)"), -40.0) << "hiss and whistle";
    const double hits = Figure(report, R"(Enemy Hit: ([0-9]+) a minute asked for)") +
                        Figure(report, R"(Enemy Hit Low: ([0-9]+) a minute asked for)");
    EXPECT_LE(hits, 100.0) << "hits on enemies come grouped";
    EXPECT_GT(std::filesystem::file_size(wav), 44u + 60u * 44100u * 2u);
}

} // namespace
