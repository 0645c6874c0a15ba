#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/RunState.h"

namespace app {

struct SimulationOptions {
    std::string content = "content";
    int frames = 900;
    std::uint64_t seed = 1;
    float dt = 1.0f / 60.0f;
    // A touch timeline file to play; empty for none.
    std::string input;
    // Authored values to replace, "Object/Path:Component.field=JSON".
    std::vector<std::string> overrides;
    // A bot at the touch screen in place of any timeline: "play" fights, "idle" stands still (both
    // answer the power choices); empty for none.
    std::string autopilot;
    // How power choices are answered (CardPolicy): with the bot, empty takes the bot's own policy;
    // without, empty leaves them to the fingers. The sim and screenshot commands default to "first".
    std::string choose;
    // Where the player's store lives: a file, or ":memory:" so that a run touches no save.
    std::string store = ":memory:";
    // Levels to play in a row, the bot tapping the end panels' buttons; 0 plays the frames only.
    int levels = 0;
    // A level index to start on, as the level debugger's force switch does; -1 for the stored one.
    // Past the set's end come the endless levels.
    int level = -1;
    // Or the level's title ("Horde"), found when the content is loaded; empty for none.
    std::string levelTitle;
    // A run to be in the middle of: written to the store before the content loads, so the level it
    // starts is played with its build (as a relaunch would). Its level is started.
    std::optional<game::RunState> startRun;
    // "detail" adds the detail events (timers, stuns, variables, removals, ...) to the trace.
    std::string traceLevel = "events";
    // A replay file to write at the end of the run; empty for none.
    std::string record;
    // A WAV file for the run's sound, mixed as the device would mix it, with its figures reported;
    // empty for none.
    std::string sound;
    // Where the trace goes, for the message when writing it fails.
    std::string traceName = "standard output";
};

// Loads a content folder and runs it headless for a number of frames, writing each game event
// as one JSON object per line to `out`, with a "touch" event whenever a finger lands, lifts or is
// cancelled. Content and timeline errors go to `err`; returns the exit status (0 on success, 2 when
// the content or the input timeline is refused, 1 when the trace or the replay asked for could not
// be written).
int RunSimulation(const SimulationOptions& options, std::ostream& out, std::ostream& err);

// The options of a run that nobody plays through the window (sim, screenshot): without the bot, an
// unset --choose takes the first card, so that no such run stalls at a choice.
SimulationOptions WithDefaultChoice(SimulationOptions options);

} // namespace app
