/*
 * Turns the process arguments into one command, runs it and gives back the exit status. Each
 * command object adds its subcommand to the shared parser in its constructor and binds the options
 * to its own fields, so the objects must exist before parsing and stay alive until Run is over.
 * Parsing fills those fields; Run then settles the defaults that depend on what was typed and
 * hands the options to the code that does the work. Arguments that are refused end with status 2.
 */
#include "app/CommandLine.h"

#include <algorithm>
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
// Used for the headless demo only when a bot plays and --levels was left at 0.
constexpr int kDemoLevels = 5;
// Frames allowed per level with --levels (ten minutes at 60 frames a second).
constexpr int kLevelsFrameBudget = 36000;
// Seeds are 32-bit so that any seed can be written down and typed in again.
constexpr std::uint64_t kMaxSeed = 4294967295u;
// Must hold each name the command classes below register: RefuseUnknownCommand runs before the
// parser and turns away a word that is not here.
constexpr const char* kCommands[] = {"sim", "play", "screenshot", "replay", "check", "balance"};

// Help lines show each option once, by its long name, with its value and default in words.
class HelpFormatter : public CLI::Formatter {
public:
    // Positionals, such as the file of the replay command, keep CLI11's own form.
    std::string make_option_name(const CLI::Option* opt, bool positional) const override {
        return positional ? CLI::Formatter::make_option_name(opt, positional) : opt->get_name();
    }
};

// Shared by sim, play and screenshot. The parser keeps references into `options`, so that object
// must stay in place until parsing is done. `framesDefault` is only text for the help and sets
// nothing; each caller sees to its own number of frames.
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
    AddDecimalOption(command, "--dt", options.dt, 0.0001, 1.0,
                     "length of one frame in seconds, 0.0001 to 1 (default: 1/60)")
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
    command
        .add_option_function<std::string>(
            "--level",
            [&options](const std::string& text) {
                // Only a text made of digits alone is an index: "12" selects level 12, while "1a"
                // and "-3" are taken as titles.
                if (!text.empty() &&
                    std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                    // More than seven digits become 1000000 without being converted, because stoi
                    // throws on a number too large for an int. Seven digits, at most 9999999,
                    // still fit.
                    options.level = text.size() > 7 ? 1000000 : std::stoi(text);
                    options.levelTitle.clear();
                } else {
                    options.levelTitle = text;
                }
            },
            "start on this level, by index or title, as the level debugger's force switch does; the endless "
            "levels (\"Horde\") come after the set (default: the stored one)")
        ->check([](const std::string& text) {
            // A CLI11 check accepts a value by returning an empty string and refuses it by
            // returning the message, so here only an empty text is turned away.
            return text.empty() ? std::string("a level index or title") : std::string();
        })
        ->option_text("I|TITLE");
    command
        .add_option(
            "--levels", options.levels,
            "play this many levels in a row, the bot tapping the end panels (default: 0, frames only)")
        ->check(WholeNumberIn(1, 1000000))
        ->option_text("N");
    // The braces hold the value a bare --autopilot stores; a word after the equals sign replaces
    // it and must be one of the three allowed.
    command
        .add_flag(
            "--autopilot{play}", options.autopilot,
            "let a bot play: --autopilot fights, --autopilot=idle stands still, --autopilot=random drags "
            "in random directions at the bot's pace (default: no bot)")
        ->check(CLI::IsMember({"play", "idle", "random"}))
        ->option_text("[=play|idle|random]");
    // The policy is kept as text here; parsing the command line checks only that it is not empty.
    command
        .add_option("--choose", options.choose,
                    "how power choices are answered: first, random, none (left to the touches), or powers "
                    "to take whenever offered, by class or card name, comma-separated (default: the bot's "
                    "own taste with --autopilot; first in sim and screenshot; none in play)")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return text.empty() ? std::string("an empty policy; give first, random, none or powers") : "";
            },
            "POLICY"))
        ->option_text("POLICY");
}

// The file behind standard output when the system can tell ("/dev/full"), for messages about it.
std::string StandardOutputName() {
    // The link exists on Linux; elsewhere the read fails and the plain name is used. A pipe's
    // target reads like "pipe:[123]", with no leading slash, so it gets the plain name too.
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink("/proc/self/fd/1", error);
    if (error || target.empty() || target.native().front() != '/') {
        return "standard output";
    }
    return "standard output (" + target.string() + ")";
}

// A command's verdict goes to standard output; when that could not be written (a full disk) the
// verdict is lost, and the run counts as failed however it went. Refusals (2) were said on stderr.
int WithOutputWritten(int status) {
    // Flushed before the test, because a write that still sits in the buffer has not had its
    // chance to fail.
    std::cout.flush();
    if (status == 2 || std::cout) {
        return status;
    }
    std::cerr << "slingdash: cannot write to " << StandardOutputName() << "\n";
    return 1;
}

// CLI11 reads an unknown word as a missing subcommand; name it and list what there is instead.
bool RefuseUnknownCommand(int argc, char** argv) {
    // No argument at all, or an option such as --help, is left to the parser, which has its own
    // answer for both.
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
        // last and a comma before the others, as in "check and balance".
        list += i == 0 ? "" : i + 1 == std::size(kCommands) ? " and " : ", ";
        list += kCommands[i];
    }
    std::cerr << "slingdash: unknown command \"" << argv[1] << "\"; the commands are " << list
              << " (slingdash --help explains them)\n";
    return true;
}
void AddVerbose(CLI::App& command, bool& verbose) {
    command.add_flag("--verbose", verbose,
                     "show every log line on the terminal, not only warnings and errors");
}

// The value `seconds` holds at this moment is printed as the default, so the field must be
// initialised before this call. It is a template because the commands' fields need not share one
// type.
template <class T> void AddTimeLimit(CLI::App& command, T& seconds, const std::string& what) {
    AddDecimalOption(command, "--time-limit", seconds, 1.0, 3600.0,
                     what + ", 1 to 3600 (default: " + DecimalText(seconds) + ")")
        ->option_text("SECONDS");
}

// One command of the program: it declares its options on the parsed line and runs when chosen.
class Command {
public:
    explicit Command(CLI::App* app) : _app(app) {}
    virtual ~Command() = default;
    // The parser holds references to the fields of the command that registered them; a copy would
    // run with values the parser never filled in.
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    bool parsed() const { return _app->parsed(); }
    virtual int Run() = 0;

protected:
    CLI::App& app() { return *_app; }

private:
    // Owned by the parent parser, which must therefore outlive the command.
    CLI::App* _app;
};

class SimCommand : public Command {
public:
    explicit SimCommand(CLI::App& cli)
        : Command(
              cli.add_subcommand("sim", "run content headless and print one JSON object per game event")) {
        // The members have their defaults by the time the constructor body runs, so the help shows
        // the number the options really start with.
        AddRunOptions(app(), _options, std::to_string(_options.frames));
        app()
            .add_option("--trace", _options.traceLevel,
                        "events to write: events, or detail for timers, stuns, variables, removals and more "
                        "(default: events; every event is listed in docs/trace.md)")
            ->check(CLI::IsMember({"events", "detail"}))
            ->option_text("LEVEL");
        app()
            .add_option("--record", _options.record, "write a replay of the run to this file (default: none)")
            ->option_text("FILE");
        app()
            .add_option("--sound", _options.sound,
                        "mix the run's sounds as the device would, write them to this WAV file and report "
                        "their figures: peak, clipped samples, loudness, sounds a minute (default: none)")
            ->option_text("FILE");
    }

    int Run() override {
        // RunSimulation receives only a stream, which cannot tell what it is connected to, so the
        // name is passed along beside it.
        _options.traceName = StandardOutputName();
        if (_options.levels > 0 && app().count("--frames") == 0) {
            _options.frames = kLevelsFrameBudget * _options.levels; // the levels end the run
        }
        return RunSimulation(_options, std::cout, std::cerr);
    }

private:
    SimulationOptions _options;
};

// Has three outcomes: a window when a display answers or --window forces it, a refusal when a
// replay has no display to be shown on, and otherwise the headless demo.
class PlayCommand : public Command {
public:
    explicit PlayCommand(CLI::App& cli)
        : Command(cli.add_subcommand("play", "play the game in a window (headless demo without a display)")) {
        // Set before the options are added and parsed, so a typed --store overwrites it. The help
        // of sim and screenshot names a different default, which is why this is not done in
        // AddRunOptions.
        _options.store = engine::KeyValueStore::DefaultLocation().string();
        AddRunOptions(app(), _options,
                      "until the window closes; " + std::to_string(kDemoFrames) + " for the headless demo");
        app()
            .add_option("--shots", _demo.shotsFolder,
                        "where the headless demo saves its pictures (default: " + _demo.shotsFolder + ")")
            ->option_text("DIR");
        app().add_flag("--window", _forceWindow,
                       "open the window even when no display answers (smoke tests)");
        app().add_option("--replay", _replay, "show a replay file instead of playing (Tab speeds it up)");
        AddVerbose(app(), verbose);
    }

    int Run() override {
        // The count tells a typed --frames from the default, which the value alone cannot do:
        // someone may type the very number that is the default.
        const bool framesGiven = app().count("--frames") > 0;
        if (!_replay.empty() && app().count("--content") == 0) {
            // Without this the default folder would look like a choice made by the player. A typed
            // --content is kept.
            _options.content.clear(); // the replay names its content
        }
        if (_forceWindow || engine::Window::IsDisplayAvailable()) {
            // Zero frames stands for no limit, which leaves the window open until it is closed.
            return PlayWindow(_options, framesGiven ? _options.frames : 0, _replay).Run(std::cerr);
        }
        // Has to come before the demo, which is not given the replay and would play an ordinary
        // run instead.
        if (!_replay.empty()) {
            std::cerr << "slingdash: no display here to show the replay; `slingdash replay FILE` checks it "
                         "headless\n";
            return 1;
        }
        // Copied only now, when parsing has filled the options; the changes below touch the demo's
        // copy alone.
        _demo.run = _options;
        // A bot is added only when the player named neither touches nor a bot. With a timeline and
        // no bot, the number of levels also stays as given.
        if (_demo.run.input.empty() && _demo.run.autopilot.empty()) {
            _demo.run.autopilot = "play";
        }
        // The demo's bot goes on through the end panels, so one demo shows more than one level.
        if (!_demo.run.autopilot.empty() && _demo.run.levels == 0) {
            _demo.run.levels = kDemoLevels;
        }
        // A typed number has already arrived with the copy above; only the missing one is
        // replaced.
        if (!framesGiven) {
            _demo.run.frames = kDemoFrames;
        }
        return RunHeadlessDemo(_demo, std::cout, std::cerr);
    }

    // Public because RunCommandLine reads it after parsing, to set up the log before Run is
    // called.
    bool verbose = false;

private:
    SimulationOptions _options;
    HeadlessDemoOptions _demo;
    bool _forceWindow = false;
    std::string _replay;
};

class ScreenshotCommand : public Command {
public:
    explicit ScreenshotCommand(CLI::App& cli)
        : Command(
              cli.add_subcommand("screenshot", "run content headless, then save the last frame as a PNG")) {
        AddRunOptions(app(), _options.run, "none, required");
        // AddRunOptions adds --frames as optional for all its callers, so it is made required
        // afterwards. The order matters: get_option throws when the option has not been added yet.
        app().get_option("--frames")->required();
        app()
            .add_option("--out", _options.out, "PNG file to write (required)")
            ->required()
            ->option_text("FILE");
        app()
            .add_option("--width", _options.width,
                        "picture width in pixels, 16 to 4096 (default: " + std::to_string(_options.width) +
                            ")")
            ->check(WholeNumberIn(16, 4096))
            ->option_text("W");
        app()
            .add_option("--height", _options.height,
                        "picture height in pixels, 16 to 4096 (default: " + std::to_string(_options.height) +
                            ")")
            ->check(WholeNumberIn(16, 4096))
            ->option_text("H");
        AddVerbose(app(), verbose);
    }

    int Run() override { return RunScreenshot(_options, std::cout, std::cerr); }

    bool verbose = false;

private:
    ScreenshotOptions _options;
};

// Declares its few options itself instead of using AddRunOptions, because it fills a CheckOptions
// and takes neither a seed, a frame count nor a store.
class CheckCommand : public Command {
public:
    explicit CheckCommand(CLI::App& cli)
        : Command(cli.add_subcommand(
              "check",
              "check every level: placement, reachability, references, warnings, and that the bot wins")) {
        app()
            .add_option("--content", _options.content, "content folder to check (default: content)")
            ->check(CLI::ExistingDirectory);
        app().add_option("--set", _options.overrides,
                         "replace an authored value: Object/Path:Component.field=JSON");
        AddTimeLimit(app(), _options.timeLimit, "seconds of play the bot has to win each level");
    }

    int Run() override { return RunCheck(_options, std::cout, std::cerr); }

private:
    CheckOptions _options;
};

class BalanceCommand : public Command {
public:
    explicit BalanceCommand(CLI::App& cli)
        : Command(cli.add_subcommand(
              "balance", "play every level many times with the bot and write a report of how they went")) {
        app()
            .add_option("--content", _options.content, "content folder (default: content)")
            ->check(CLI::ExistingDirectory);
        app()
            .add_option("--runs", _options.runs,
                        "runs per level and card policy, seeds 1 to N (default: 100)")
            ->check(CLI::Range(1, 100000));
        // The delimiter splits one argument into several entries, so "--levels 1,3" gives two
        // levels.
        app()
            .add_option("--levels", _options.levels, "level numbers of the set, from 1 (default: all)")
            ->delimiter(',');
        // Here a comma separates policies, unlike in --choose, where it separates the powers of a
        // single policy: "FlameWave,FrostStep" means two policies here and one list there.
        app()
            .add_option("--policies", _options.policies,
                        "card policies of the bot: default (its own taste), random, a power to favour by "
                        "class or card name (ElectricBolt or favour:ElectricBolt), or all (default: default)")
            ->delimiter(',');
        app()
            .add_option("--jobs", _options.jobs, "worker threads (default: one per core, at most 8)")
            ->check(CLI::Range(1, 64));
        app().add_option("--out", _options.out, "folder for report.html and results.csv (default: balance)");
        AddTimeLimit(app(), _options.timeLimit, "seconds of play before a run counts as timed out");
    }

    int Run() override { return RunBalance(_options, std::cout, std::cerr); }

private:
    BalanceOptions _options;
};

class ReplayCommand : public Command {
public:
    explicit ReplayCommand(CLI::App& cli)
        : Command(cli.add_subcommand(
              "replay", "play a replay headless and check that it ends the same (exit 1 when it differs)")) {
        // Without leading dashes the name makes a positional, so the file is given bare after the
        // command.
        app().add_option("file", _options.file, "replay file")->required();
        app().add_option("--content", _options.content, "content folder (default: the one it names)");
        app().add_option("--trace", _options.trace, "write the replayed trace to this file (default: none)");
    }

    int Run() override { return RunReplay(_options, std::cout, std::cerr); }

private:
    ReplayOptions _options;
};

} // namespace

// The order is fixed: unknown words are refused, the commands register, the line is parsed, and
// only then is the log opened and the chosen command run.
int RunCommandLine(int argc, char** argv) {
    if (RefuseUnknownCommand(argc, argv)) {
        return 2;
    }
    CLI::App cli{"Slingdash: aim, dash, kill, level up."};
    // Set before the commands are created, because a CLI11 subcommand takes over its parent's
    // formatter at the moment it is added.
    cli.formatter(std::make_shared<HelpFormatter>());
    cli.require_subcommand(1);
    // Declared after the parser, the commands are destroyed before it, so their pointers into it
    // stay valid for their whole life.
    SimCommand sim(cli);
    PlayCommand play(cli);
    CheckCommand check(cli);
    BalanceCommand balance(cli);
    ReplayCommand replay(cli);
    ScreenshotCommand shot(cli);
    try {
        // Writes the typed values straight into the command objects. A request for help leaves by
        // the same exception as an error; exit prints the matching text and returns 0 for help.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help is a success; any other parse error is a usage error, status 2 like refused input.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    // Answered before the log is created, so a sim runs without one, and its status is returned as
    // it is.
    if (sim.parsed()) {
        return sim.Run();
    }
    // Past this point someone watches the terminal; the whole log goes to the data directory.
    RunLog log(play.verbose || shot.verbose, std::cerr);
    // The order of this list does not matter, since the parser accepts exactly one subcommand.
    Command* const commands[] = {&play, &check, &balance, &replay, &shot};
    for (Command* command : commands) {
        if (command->parsed()) {
            // Run finishes before its output is checked, so a verdict that was lost on the way can
            // still change the status.
            return WithOutputWritten(command->Run());
        }
    }
    // Reached only if no command was parsed, which require_subcommand already turns into a parse
    // error.
    return 2;
}

} // namespace app
