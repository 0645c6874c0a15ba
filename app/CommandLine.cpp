/*
 * Turns the program's arguments into one run mode, hands control to it and returns the process
 * exit status. An unknown first word is refused before CLI11 sees the arguments. After that,
 * options are bound by reference to local structs and variables, so parsing fills them and the
 * dispatch at the end only picks which set to pass on. The sim mode is dispatched before the log
 * is opened, and the other modes run while the log is alive. The play mode is what remains when no
 * other subcommand was parsed, and it becomes a window or a headless demo depending on the
 * display.
 */
#include "app/CommandLine.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/platform/Window.h"
#include "engine/store/KeyValueStore.h"

#include "app/BalanceCommand.h"
#include "app/HeadlessDemo.h"
#include "app/LevelCheck.h"
#include "app/OptionChecks.h"
#include "app/PlayWindow.h"
#include "app/ReplayCommand.h"
#include "app/RunLog.h"
#include "app/Screenshot.h"
#include "app/Simulation.h"

namespace app {

namespace {
// Long enough for the bot to clear the first arena.
constexpr int kDemoFrames = 3600;
// Used only when the demo has a bot and --levels was not given.
constexpr int kDemoLevels = 5;
// Frames allowed per level with --levels (ten minutes at 60 frames a second).
constexpr int kLevelsFrameBudget = 36000;
// Seeds are 32-bit so that any seed can be written down and typed in again.
constexpr std::uint64_t kMaxSeed = 4294967295u;
// Must hold the same names as the add_subcommand calls in RunCommandLine. A subcommand missing
// here would be refused as unknown before CLI11 could parse it.
constexpr const char* kCommands[] = {"sim", "play", "screenshot", "replay", "check", "balance"};

// Help lines show each option once, by its long name, with its value and default in words.
class HelpFormatter : public CLI::Formatter {
public:
    // Positional arguments, such as the replay file, keep CLI11's own formatting; only dashed
    // options are cut down to a single name.
    std::string make_option_name(const CLI::Option* opt, bool positional) const override {
        return positional ? CLI::Formatter::make_option_name(opt, positional) : opt->get_name();
    }
};

// Adds the options that sim, play and screenshot share. They are bound to `options` by reference,
// so it must outlive the parse, and an option that is not given leaves the struct's value as it
// was. framesDefault is help text only and sets nothing, so the caller must keep it true.
void AddRunOptions(CLI::App& command, SimulationOptions& options, const std::string& framesDefault) {
    command.add_option("--content", options.content, "content folder to load (default: content)")
        ->check(CLI::ExistingDirectory)
        ->option_text("DIR");
    command
        .add_option("--frames", options.frames, "number of frames to run (default: " + framesDefault + ")")
        ->check(WholeNumberIn(1, INT_MAX))
        ->option_text("N");
    command
        .add_option("--seed", options.seed,
                    "seed of the random source, 0 to " + std::to_string(kMaxSeed) + " (default: 1)")
        ->check(WholeNumberIn(0, kMaxSeed))
        ->option_text("S");
    command.add_option("--dt", options.dt, "length of one frame in seconds, 0.0001 to 1 (default: 1/60)")
        ->check(DecimalIn(0.0001, 1.0))
        ->option_text("SECONDS");
    // Checked by the timeline loader rather than here, so that a bad file is refused like bad content.
    command.add_option("--input", options.input, "touch timeline (JSON) to play (default: none)")
        ->option_text("TIMELINE");
    command
        .add_option("--set", options.overrides,
                    "replace an authored value for this run; may be repeated (default: none)")
        ->option_text("Object/Path:Component.field=JSON");
    command
        .add_option("--store", options.store,
                    "the player's store: a file, or :memory: to keep nothing (default: :memory: for sim and "
                    "screenshot, the data folder for play)")
        ->option_text("PATH");
    // Only a rough range is checked here, because the number of levels is unknown until the
    // content is loaded. GameSession::ForceLevel makes the exact check: with 12 levels, 12 passes
    // here and is refused there as outside 0 to 11. A negative value in the struct means the
    // option was not given, and the range keeps one from being typed.
    command
        .add_option(
            "--level", options.level,
            "start on this level index, as the level debugger's force switch does (default: the stored one)")
        ->check(WholeNumberIn(0, 1000000))
        ->option_text("I");
    // Zero in the struct means no level goal. The range starts at 1, so that value comes only from
    // leaving the option out.
    command
        .add_option(
            "--levels", options.levels,
            "play this many levels in a row, the bot tapping the end panels (default: 0, frames only)")
        ->check(WholeNumberIn(1, 1000000))
        ->option_text("N");
    // The braces give the value stored when the flag is written bare. As a flag it does not take
    // the following word, so idle needs the equals sign. An empty string means no bot.
    command
        .add_flag("--autopilot{play}", options.autopilot,
                  "let a bot play: --autopilot fights, --autopilot=idle stands still (default: no bot)")
        ->check(CLI::IsMember({"play", "idle"}))
        ->option_text("[=play|idle]");
    // The text has no check here; CardPolicy::Parse reads it when the session starts, and a bad
    // policy is refused there with its own message.
    command
        .add_option("--choose", options.choose,
                    "how power choices are answered: first, random, none (left to the touches), or powers "
                    "to take whenever offered, by class or card name, comma-separated (default: the bot's "
                    "own taste with --autopilot; first in sim and screenshot; none in play)")
        ->option_text("POLICY");
}

// The file behind standard output when the system can tell ("/dev/full"), for messages about it.
std::string StandardOutputName() {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink("/proc/self/fd/1", error);
    if (error || target.empty() || target.native().front() != '/') {
        return "standard output";
    }
    return "standard output (" + target.string() + ")";
}

// CLI11 reads an unknown word as a missing subcommand; name it and list what there is instead.
bool RefuseUnknownCommand(int argc, char** argv) {
    // Leading options such as --help, and an empty command line, are left for CLI11 to answer.
    if (argc < 2 || argv[1][0] == '-') {
        return false;
    }
    for (const char* command : kCommands) {
        if (std::strcmp(argv[1], command) == 0) {
            return false;
        }
    }
    std::string list;
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
        // The separator goes in front of each name: nothing before the first, " and " before the
        // last, a comma before the others. The result reads "sim, play, screenshot, replay, check
        // and balance".
        list += i == 0 ? "" : i + 1 == std::size(kCommands) ? " and " : ", ";
        list += kCommands[i];
    }
    std::cerr << "slingdash: unknown command \"" << argv[1] << "\"; the commands are " << list
              << " (slingdash --help explains them)\n";
    return true;
}
} // namespace

// Status 2 stands for a usage error and 1 for a replay that has no display to be shown on;
// otherwise the status is the one the chosen mode returns.
int RunCommandLine(int argc, char** argv) {
    if (RefuseUnknownCommand(argc, argv)) {
        return 2;
    }
    CLI::App cli{"Slingdash: aim, dash, kill, level up."};
    cli.formatter(std::make_shared<HelpFormatter>());
    // Exactly one subcommand must be given; the dispatch after the parse relies on this when it
    // treats play as the remaining case.
    cli.require_subcommand(1);

    SimulationOptions simOptions;
    CLI::App* sim =
        cli.add_subcommand("sim", "run content headless and print one JSON object per game event");
    // The default shown in the help is read from the struct itself, so the text follows if the
    // struct's value changes.
    AddRunOptions(*sim, simOptions, std::to_string(simOptions.frames));
    // AddRunOptions leaves --content optional because play can fall back to its default folder;
    // sim insists on it.
    sim->get_option("--content")->required();
    sim->add_option("--trace", simOptions.traceLevel,
                    "events to write: events, or detail for timers, stuns, variables, removals and more "
                    "(default: events; every event is listed in docs/trace.md)")
        ->check(CLI::IsMember({"events", "detail"}))
        ->option_text("LEVEL");
    sim->add_option("--record", simOptions.record, "write a replay of the run to this file (default: none)")
        ->option_text("FILE");

    SimulationOptions playOptions;
    // Set before the parse so that --store can still replace it. The sim and screenshot structs
    // are not given this location and keep their own default.
    playOptions.store = engine::KeyValueStore::DefaultLocation().string();
    CLI::App* play =
        cli.add_subcommand("play", "play the game in a window (headless demo without a display)");
    AddRunOptions(*play, playOptions,
                  "until the window closes; " + std::to_string(kDemoFrames) + " for the headless demo");
    HeadlessDemoOptions demoOptions;
    play->add_option("--shots", demoOptions.shotsFolder,
                     "where the headless demo saves its pictures (default: " + demoOptions.shotsFolder + ")")
        ->option_text("DIR");
    bool forceWindow = false;
    play->add_flag("--window", forceWindow, "open the window even when no display answers (smoke tests)");
    std::string playReplay;
    play->add_option("--replay", playReplay, "show a replay file instead of playing (Tab speeds it up)");

    CheckOptions checkOptions;
    CLI::App* check = cli.add_subcommand(
        "check", "check every level: placement, reachability, references, warnings, and that the bot wins");
    check->add_option("--content", checkOptions.content, "content folder to check (default: content)")
        ->check(CLI::ExistingDirectory);
    check->add_option("--set", checkOptions.overrides,
                      "replace an authored value: Object/Path:Component.field=JSON");
    check->add_option("--time-limit", checkOptions.timeLimit, "seconds of play the bot has to win each level")
        ->check(CLI::Range(1.0, 3600.0));

    BalanceOptions balanceOptions;
    CLI::App* balance = cli.add_subcommand(
        "balance", "play every level many times with the bot and write a report of how they went");
    balance->add_option("--content", balanceOptions.content, "content folder (default: content)")
        ->check(CLI::ExistingDirectory);
    balance
        ->add_option("--runs", balanceOptions.runs,
                     "runs per level and card policy, seeds 1 to N (default: 100)")
        ->check(CLI::Range(1, 100000));
    // The delimiter lets one argument carry several values, so 1,3,5 becomes three entries. These
    // numbers start at 1, unlike the --level index of the run modes, which starts at 0.
    balance->add_option("--levels", balanceOptions.levels, "level numbers of the set, from 1 (default: all)")
        ->delimiter(',');
    balance
        ->add_option("--policies", balanceOptions.policies,
                     "card policies of the bot: default (its own taste), random, favour:POWER, or all "
                     "(default: default)")
        ->delimiter(',');
    balance->add_option("--jobs", balanceOptions.jobs, "worker processes (default: one per core, at most 8)")
        ->check(CLI::Range(1, 64));
    balance->add_option("--out", balanceOptions.out,
                        "folder for report.html and results.csv (default: balance)");
    balance
        ->add_option("--time-limit", balanceOptions.timeLimit,
                     "seconds of play before a run counts as timed out")
        ->check(CLI::Range(1.0, 3600.0));

    ReplayOptions replayOptions;
    CLI::App* replay = cli.add_subcommand(
        "replay", "play a replay headless and check that it ends the same (exit 1 when it differs)");
    replay->add_option("file", replayOptions.file, "replay file")->required();
    replay->add_option("--content", replayOptions.content, "content folder (default: the one it names)");
    replay->add_option("--trace", replayOptions.trace, "write the replayed trace to this file");

    // Shared by play and screenshot, which works because only one subcommand can be given. The
    // other modes have no such flag and leave it false.
    bool verbose = false;
    play->add_flag("--verbose", verbose, "show every log line on the terminal, not only warnings and errors");

    ScreenshotOptions shotOptions;
    CLI::App* shot =
        cli.add_subcommand("screenshot", "run content headless, then save the last frame as a PNG");
    AddRunOptions(*shot, shotOptions.run, "none, required");
    // Both options were added as optional by AddRunOptions, so they have to be looked up by name
    // and tightened after that call.
    shot->get_option("--content")->required();
    shot->get_option("--frames")->required();
    shot->add_option("--out", shotOptions.out, "PNG file to write (required)")
        ->required()
        ->option_text("FILE");
    shot->add_option("--width", shotOptions.width,
                     "picture width in pixels, 16 to 4096 (default: " + std::to_string(shotOptions.width) +
                         ")")
        ->check(WholeNumberIn(16, 4096))
        ->option_text("W");
    shot->add_option("--height", shotOptions.height,
                     "picture height in pixels, 16 to 4096 (default: " + std::to_string(shotOptions.height) +
                         ")")
        ->check(WholeNumberIn(16, 4096))
        ->option_text("H");
    shot->add_flag("--verbose", verbose, "show every log line on the terminal, not only warnings and errors");

    // CLI11 reports a request for help by throwing, just as it does for a mistake. cli.exit prints
    // the text that fits the exception and returns its status.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help is a success; any other parse error is a usage error, status 2 like refused input.
        return cli.exit(e) == 0 ? 0 : 2;
    }

    if (sim->parsed()) {
        simOptions.traceName = StandardOutputName();
        if (simOptions.levels > 0 && sim->count("--frames") == 0) {
            simOptions.frames = kLevelsFrameBudget * simOptions.levels; // the levels end the run
        }
        return RunSimulation(simOptions, std::cout, std::cerr);
    }
    // Past this point someone watches the terminal; the whole log goes to the data directory.
    RunLog log(verbose, std::cerr);
    // The log lives until this function returns, so it is in place for the whole of whichever mode
    // runs below.
    if (shot->parsed()) {
        return RunScreenshot(shotOptions, std::cout, std::cerr);
    }
    if (balance->parsed()) {
        return RunBalance(balanceOptions, std::cout, std::cerr);
    }
    if (check->parsed()) {
        return RunCheck(checkOptions, std::cout, std::cerr);
    }
    if (replay->parsed()) {
        return RunReplay(replayOptions, std::cout, std::cerr);
    }
    // The parser is asked because playOptions.frames holds a number either way and cannot tell a
    // typed value from the default.
    const bool framesGiven = play->count("--frames") > 0;
    if (!playReplay.empty() && play->count("--content") == 0) {
        playOptions.content.clear(); // the replay names its content
    }
    // With --window the display is not queried at all.
    if (forceWindow || engine::Window::IsDisplayAvailable()) {
        // Without --frames the window gets 0 rather than the struct's default, since play is meant
        // to last until the window closes.
        return PlayWindow(playOptions, framesGiven ? playOptions.frames : 0, playReplay).Run(std::cerr);
    }
    // The demo below plays a fresh run and takes no replay, so a requested replay has to stop
    // here.
    if (!playReplay.empty()) {
        std::cerr
            << "slingdash: no display here to show the replay; `slingdash replay FILE` checks it headless\n";
        return 1;
    }
    // The demo's defaults are applied to a copy of the parsed play options, so this must follow
    // the parse. The pictures folder was bound to demoOptions directly and is not touched by the
    // copy.
    demoOptions.run = playOptions;
    // A bot is added only when neither a timeline nor a bot was asked for, so --autopilot=idle
    // stays idle. A bare `play` without a display ends up with the fighting bot, 5 levels and 3600
    // frames.
    if (demoOptions.run.input.empty() && demoOptions.run.autopilot.empty()) {
        demoOptions.run.autopilot = "play";
    }
    // The demo's bot goes on through the end panels, so one demo shows more than one level.
    if (!demoOptions.run.autopilot.empty() && demoOptions.run.levels == 0) {
        demoOptions.run.levels = kDemoLevels;
    }
    // This holds with --levels too: unlike sim, the demo does not stretch its frames to the number
    // of levels.
    if (!framesGiven) {
        demoOptions.run.frames = kDemoFrames;
    }
    return RunHeadlessDemo(demoOptions, std::cout, std::cerr);
}

} // namespace app
