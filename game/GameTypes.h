#pragma once

namespace game {

// Registers every content type of the engine and the game under its exact name. Idempotent.
void RegisterGameTypes();

} // namespace game
