#pragma once

#include <string>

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
// The digest of a whole run's end: the world's as above and its clock (frames, game time and real
// time), so that a run one frame longer or with another last frame time ends otherwise.
std::string FinalDigest(const engine::World& world);

} // namespace app
