#pragma once

#include <cstdint>

namespace game {

// What a power card offers, by the case its Setup met.
enum class PowerCardKind : std::uint8_t { NewPower, Improvement, Evolution, AdditionalDash, Unchanged };

const char* ToString(PowerCardKind kind);

} // namespace game
