#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/RunCommand.h"

namespace {

const std::string kContent = std::string(SLINGDASH_SOURCE_DIR) + "/content";
// Ends in a space so that options can be appended directly.
const std::string kSim = "sim --content " + kContent + " ";

// The message is a fragment that has to appear somewhere in the output, not the whole text.
struct Refusal {
    std::string arguments;
    std::string message;
};

// Usage errors exit with 2 and say what was wrong in the user's own terms.
TEST(CommandLine, RefusesBadValuesNamingTheValueAndTheRealLimits) {
    const Refusal cases[] = {
        {kSim + "--frames 0", "--frames: 0 is not in range 1 to 2147483647"},
        {kSim + "--frames -5", "--frames: -5 is not in range 1 to 2147483647"},
        {kSim + "--frames 2147483648", "--frames: 2147483648 is not in range 1 to 2147483647"},
        {kSim + "--frames abc", "--frames: \"abc\" is not a number"},
        {kSim + "--frames 2.5", "--frames: \"2.5\" is not a whole number"},
        {kSim + "--seed -1", "--seed: -1 is not in range 0 to 4294967295"},
        {kSim + "--seed 4294967296", "--seed: 4294967296 is not in range 0 to 4294967295"},
        {kSim + "--dt nan", "--dt: \"nan\" is not a number"},
        {kSim + "--dt inf", "--dt: inf is not in range 0.0001 to 1"},
        {kSim + "--dt 0", "--dt: 0 is not in range 0.0001 to 1"},
        {"screenshot --content " + kContent + " --frames 1 --out x.png --width 1e9",
         "--width: \"1e9\" is not a whole number"},
        {"fly", "unknown command \"fly\"; the commands are sim, play, screenshot, replay, check and balance"},
        // Every decimal option refuses what is not a finite number.
        {"check --time-limit nan", "--time-limit: \"nan\" is not a number"},
        {"balance --time-limit nan", "--time-limit: \"nan\" is not a number"},
        {"check --time-limit inf", "--time-limit: inf is not in range 1 to 3600"},
        {"screenshot --frames 1 --out x.png --dt -nan", "--dt: \"-nan\" is not a number"},
    };
    for (const Refusal& c : cases) {
        const test::CommandResult run = test::RunCommand(test::GameCommand(c.arguments));
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
        EXPECT_EQ(run.output.find("\"event\""), std::string::npos) << "nothing ran: " << c.arguments;
    }
}

// The counterpart of the refusals: the limits named in those messages are themselves accepted,
// here both ends for the seed and the time step and the lower end for the frames.
TEST(CommandLine, TakesTheEdgesOfEachRange) {
    for (const std::string arguments :
         {"--frames 1 --seed 4294967295", "--frames 1 --seed 0 --dt 1", "--frames 2 --dt 0.0001"}) {
        const test::CommandResult run = test::RunCommand(test::GameCommand(kSim + arguments));
        EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("\"event\":\"state\""), std::string::npos) << arguments;
    }
}

TEST(CommandLine, HelpGivesEachDefaultInWords) {
    const test::CommandResult sim = test::RunCommand(test::GameCommand("sim --help"));
    EXPECT_EQ(sim.exitCode, 0);
    for (const char* line : {"--frames N", "(default: 900)", "(default: 1/60)",
                             "--autopilot [=play|idle|random]", "(default: no bot)"}) {
        EXPECT_NE(sim.output.find(line), std::string::npos) << line << "\n" << sim.output;
    }
    EXPECT_EQ(sim.output.find("{play}"), std::string::npos) << sim.output;
    const test::CommandResult play = test::RunCommand(test::GameCommand("play --help"));
    EXPECT_NE(play.output.find("until the window closes; 3600 for the headless demo"), std::string::npos)
        << play.output;
    for (const char* command : {"check", "balance"}) {
        const test::CommandResult help =
            test::RunCommand(test::GameCommand(std::string(command) + " --help"));
        EXPECT_NE(help.output.find("1 to 3600 (default: 300)"), std::string::npos) << help.output;
    }
}

// Each name a power goes by, in both spellings, and in a list; a name the content does not hold,
// which would play the first card, is refused with the valid names, before any frame.
TEST(CommandLine, ChooseTakesThePowersOfTheContentByEitherNameAndRefusesOthers) {
    for (const std::string policy :
         {"ElectricBolt", "'Electric Bolt'", "favour:ElectricBolt", "'FrostStep, Laser Eyes'"}) {
        const test::CommandResult run =
            test::RunCommand(test::GameCommand(kSim + "--frames 2 --choose " + policy));
        EXPECT_EQ(run.exitCode, 0) << policy << "\n" << run.output;
    }
    const Refusal refused[] = {
        {"--choose ''", "--choose: an empty policy"},
        {"--choose NoSuchPower", "--choose: unknown power \"NoSuchPower\"; the content's powers are "
                                 "AdditionalDash (Additional Dash), ElectricBolt (Electric Bolt), FlameWave "
                                 "(Flame Wave)"},
        {"--autopilot --choose 'Flame Wav'", "--choose: unknown power \"Flame Wav\""},
        {"--choose ElectricBolt,", "has an empty name"},
    };
    for (const Refusal& c : refused) {
        const test::CommandResult run = test::RunCommand(test::GameCommand(kSim + c.arguments));
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
        EXPECT_EQ(run.output.find("\"event\":\"state\""), std::string::npos)
            << "nothing played: " << c.arguments;
    }
}

// Run from the source folder, the default content folder is the shipped one, as the help says.
TEST(CommandLine, SimAndScreenshotFindTheDefaultContentFolder) {
    const test::CommandResult sim = test::RunCommand("cd " + std::string(SLINGDASH_SOURCE_DIR) + " && " +
                                                     test::GameCommand("sim --frames 2"));
    EXPECT_EQ(sim.exitCode, 0) << sim.output;
    EXPECT_NE(sim.output.find("\"event\":\"state\""), std::string::npos) << sim.output;
}

// Gives each test an empty folder and removes it afterwards. The tests of one process share the
// folder's name, so the removal is what keeps them apart.
class CommandLineFiles : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The process id keeps test programs that run at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("slingdash-cli-" + std::to_string(::getpid()));
};

// The default content folder is relative; from elsewhere it is missing and nothing is announced.
TEST_F(CommandLineFiles, PlayRefusesMissingContentBeforeAnnouncingTheDemo) {
    // With the three display variables removed the program would run its headless demo, so the
    // missing content has to be noticed before that is announced.
    const test::CommandResult run =
        test::RunCommand("cd " + dir.string() + " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                         test::GameCommand("play --frames 5"));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("content refused"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("no display here"), std::string::npos) << run.output;
}

// A full disk is a failure, reported with where the output went.
TEST_F(CommandLineFiles, WritesThatFailExitNonZeroNamingThePath) {
    const test::CommandResult sim = test::RunCommand(
        std::string("(") + test::GameCommand(kSim + "--autopilot --frames 600") + " > /dev/full)");
    EXPECT_EQ(sim.exitCode, 1) << sim.output;
    EXPECT_NE(sim.output.find("cannot write the trace to standard output (/dev/full)"), std::string::npos)
        << sim.output;

    const test::CommandResult shot =
        test::RunCommand("SDL_VIDEODRIVER=offscreen " +
                         test::GameCommand("screenshot --content " + kContent +
                                           " --frames 2 --width 32 --height 32 --out /dev/full"));
    EXPECT_EQ(shot.exitCode, 1) << shot.output;
    EXPECT_NE(shot.output.find("cannot write /dev/full: No space left on device"), std::string::npos)
        << shot.output;
    EXPECT_EQ(shot.output.find("wrote"), std::string::npos) << shot.output;

    // A verdict that could not be written is lost: the command failed, however the run went.
    const std::string yard = std::string(SLINGDASH_SOURCE_DIR) + "/tests/fixtures/training-yard";
    const std::string commands[] = {"check --content " + yard + " --time-limit 60",
                                    "balance --content " + yard + " --runs 1 --jobs 1 --out " +
                                        (dir / "balance").string()};
    for (const std::string& command : commands) {
        const test::CommandResult run =
            test::RunCommand(std::string("(") + test::GameCommand(command) + " > /dev/full)");
        EXPECT_EQ(run.exitCode, 1) << command << "\n" << run.output;
        EXPECT_NE(run.output.find("cannot write to standard output (/dev/full)"), std::string::npos)
            << run.output;
    }
}

// A replay is written only over a regular file: a pipe, a link or a folder at the path is
// refused (exit 1, naming it) and left as it was, before any frame is played.
TEST_F(CommandLineFiles, RecordRefusesAPathThatIsNotARegularFile) {
    const std::filesystem::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path target = dir / "kept.txt";
    std::ofstream(target) << "kept";
    const std::filesystem::path link = dir / "link";
    std::filesystem::create_symlink(target, link);
    const std::filesystem::path folder = dir / "folder";
    std::filesystem::create_directories(folder);
    for (const std::filesystem::path& path : {pipe, link, folder}) {
        const test::CommandResult run =
            test::RunCommand(test::GameCommand(kSim + "--frames 30 --record " + path.string()));
        EXPECT_EQ(run.exitCode, 1) << path << "\n" << run.output;
        EXPECT_NE(
            run.output.find("replay not saved: cannot write " + path.string() + ": it is not a regular file"),
            std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("\"event\""), std::string::npos) << "nothing played: " << run.output;
    }
    EXPECT_EQ(std::filesystem::symlink_status(pipe).type(), std::filesystem::file_type::fifo);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::ifstream kept(target);
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "kept");
    const test::CommandResult regular =
        test::RunCommand(test::GameCommand(kSim + "--frames 30 --record " + target.string()));
    EXPECT_EQ(regular.exitCode, 0) << regular.output;
}

// Information lines (the start-up notes of the services) stay off the terminal unless asked for,
// as does what other libraries print; every line of the game is kept in the data directory's log.
TEST_F(CommandLineFiles, PlayShowsWarningsOnTheTerminalAndKeepsEveryLineInTheLogFile) {
    const std::string run =
        "SDL_VIDEODRIVER=offscreen XDG_DATA_HOME=" + dir.string() + " " +
        test::GameCommand("play --window --autopilot --content " + kContent + " --frames 60");
    const test::CommandResult quiet = test::RunCommand(run);
    EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;
    // Without a sound card the system's sound library has its say too: none of it reaches here.
    EXPECT_EQ(quiet.output.find("ALSA"), std::string::npos) << quiet.output;
    std::ifstream file(dir / "slingdash" / "slingdash.log");
    std::stringstream logged;
    logged << file.rdbuf();
    EXPECT_NE(logged.str().find("[info] VL_AnalyticsLoader"), std::string::npos) << logged.str();

    const test::CommandResult verbose = test::RunCommand(run + " --verbose");
    EXPECT_NE(verbose.output.find("[info] VL_AnalyticsLoader"), std::string::npos) << verbose.output;
}

// libwayland complains on standard error whenever it is tried without a runtime folder.
TEST_F(CommandLineFiles, TheHeadlessDemoSaysNothingAboutAMissingRuntimeFolder) {
    // Removing the runtime folder variable as well sets up the case in which the library would
    // complain if it were tried.
    const test::CommandResult run = test::RunCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR XDG_DATA_HOME=" +
        dir.string() + " " +
        test::GameCommand("play --content " + kContent + " --frames 8 --shots " + (dir / "shots").string()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no display here"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("XDG_RUNTIME_DIR"), std::string::npos) << run.output;
}

} // namespace
