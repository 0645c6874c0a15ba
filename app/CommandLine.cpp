#include "app/CommandLine.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/platform/Window.h"
#include "engine/store/KeyValueStore.h"

#include "app/HeadlessDemo.h"
#include "app/PlayWindow.h"
#include "app/Screenshot.h"
#include "app/Simulation.h"

namespace app {

namespace {
// Long enough for the bot to clear the first arena.
constexpr int kDemoFrames = 2700;

void AddRunOptions(CLI::App& command, SimulationOptions& options) {
    command.add_option("--content", options.content, "content folder to load")->check(CLI::ExistingDirectory);
    command.add_option("--frames", options.frames, "number of frames to run")->check(CLI::PositiveNumber);
    command.add_option("--seed", options.seed, "seed of the random source");
    command.add_option("--dt", options.dt, "length of one frame in seconds")->check(CLI::Range(0.0001, 1.0));
    // Checked by the timeline loader rather than here, so that a bad file is refused like bad content.
    command.add_option("--input", options.input, "touch timeline (JSON) to play");
    command.add_option("--set", options.overrides,
                       "replace an authored value: Object/Path:Component.field=JSON");
    command.add_option(
        "--store", options.store,
        "the player's store: a file, or :memory: to keep nothing (default for sim and screenshot)");
    command
        .add_flag("--autopilot{play}", options.autopilot,
                  "let a bot play: --autopilot, or --autopilot=idle to stand still")
        ->check(CLI::IsMember({"play", "idle"}));
}
} // namespace

int RunCommandLine(int argc, char** argv) {
    CLI::App cli{"Slingdash: aim, dash, kill, level up."};
    cli.require_subcommand(1);

    SimulationOptions simOptions;
    CLI::App* sim =
        cli.add_subcommand("sim", "run content headless and print one JSON object per game event");
    AddRunOptions(*sim, simOptions);
    sim->get_option("--content")->required();

    SimulationOptions playOptions;
    playOptions.store = engine::KeyValueStore::DefaultLocation().string();
    CLI::App* play =
        cli.add_subcommand("play", "play the game in a window (headless demo without a display)");
    AddRunOptions(*play, playOptions);
    HeadlessDemoOptions demoOptions;
    play->add_option("--shots", demoOptions.shotsFolder, "where the headless demo saves its pictures");
    bool forceWindow = false;
    play->add_flag("--window", forceWindow, "open the window even when no display answers (smoke tests)");

    ScreenshotOptions shotOptions;
    CLI::App* shot =
        cli.add_subcommand("screenshot", "run content headless, then save the last frame as a PNG");
    AddRunOptions(*shot, shotOptions.run);
    shot->get_option("--content")->required();
    shot->get_option("--frames")->required();
    shot->add_option("--out", shotOptions.out, "PNG file to write")->required();
    shot->add_option("--width", shotOptions.width, "picture width in pixels")->check(CLI::Range(16, 4096));
    shot->add_option("--height", shotOptions.height, "picture height in pixels")->check(CLI::Range(16, 4096));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    if (sim->parsed()) {
        return RunSimulation(simOptions, std::cout, std::cerr);
    }
    if (shot->parsed()) {
        return RunScreenshot(shotOptions, std::cout, std::cerr);
    }
    const bool framesGiven = play->count("--frames") > 0;
    if (forceWindow || engine::Window::IsDisplayAvailable()) {
        return PlayWindow(playOptions, framesGiven ? playOptions.frames : 0).Run(std::cerr);
    }
    demoOptions.run = playOptions;
    if (demoOptions.run.input.empty() && demoOptions.run.autopilot.empty()) {
        demoOptions.run.autopilot = "play";
    }
    if (!framesGiven) {
        demoOptions.run.frames = kDemoFrames;
    }
    const char* player = demoOptions.run.input.empty() ? "the bot plays" : "the timeline plays";
    std::cerr << "slingdash: no display here; " << player << " \"" << playOptions.content
              << "\" headless, saving pictures to " << demoOptions.shotsFolder << "/\n";
    return RunHeadlessDemo(demoOptions, std::cout, std::cerr);
}

} // namespace app
