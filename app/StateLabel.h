#pragma once

#include "engine/core/World.h"

#include "app/LevelOutcome.h"

namespace app {

// What the player is looking at, in a word or two, for the window title: the pause menu reads
// "Paused" whatever the game state under it, a power choice "Choosing a power", and an ended level
// how it ended.
const char* StateLabel(engine::World& world, LevelOutcome::Outcome outcome);

} // namespace app
