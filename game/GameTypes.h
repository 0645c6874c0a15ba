#pragma once

namespace game {

// Registers every content type of the engine and the game under its exact name, on the first call
// only.
void RegisterGameTypes();

} // namespace game
