#include "app/CommandLine.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "app/Simulation.h"

namespace app {

namespace {
void AddRunOptions(CLI::App& command, SimulationOptions& options) {
    command.add_option("--content", options.content, "content folder to load")->check(CLI::ExistingDirectory);
    command.add_option("--frames", options.frames, "number of frames to run")->check(CLI::PositiveNumber);
    command.add_option("--seed", options.seed, "seed of the random source");
    command.add_option("--dt", options.dt, "length of one frame in seconds")->check(CLI::Range(0.0001, 1.0));
    // Checked by the timeline loader rather than here, so that a bad file is refused like bad content.
    command.add_option("--input", options.input, "touch timeline (JSON) to play");
    command.add_option("--set", options.overrides,
                       "replace an authored value: Object/Path:Component.field=JSON");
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
    CLI::App* play = cli.add_subcommand("play", "play the game");
    AddRunOptions(*play, playOptions);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    if (sim->parsed()) {
        return RunSimulation(simOptions, std::cout, std::cerr);
    }
    // There is no window in this build yet: play runs the headless simulation and says so.
    std::cerr << "slingdash: no window support in this build; running the headless simulation of \""
              << playOptions.content << "\" (" << playOptions.frames << " frames)\n";
    return RunSimulation(playOptions, std::cout, std::cerr);
}

} // namespace app
