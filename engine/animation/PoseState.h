#pragma once

#include <cstdint>

namespace engine {

// What an AnimatorPose is showing, decided each frame from its animator's parameters.
enum class PoseState : std::uint8_t { Idle, Move, Attack, Frozen, Dead };

} // namespace engine
