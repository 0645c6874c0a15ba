#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {

// A digest of the state a run reaches: every live object's name and position, every health,
// the player's XP and level, and the player's powers with their stages. Bits are hashed as they
// are, so two runs digest alike only when they reached the very same state. Written into the
// trace at every level end ("worldDigest"), where replays compare it.
nlohmann::json WorldDigest(const engine::World& world);

} // namespace app
