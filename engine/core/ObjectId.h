#pragma once

#include <cstdint>

namespace engine {

// Index into the object table in the low half, generation in the high half. Id 0 is never issued.
using ObjectId = std::uint64_t;

inline constexpr ObjectId NoObject = 0;

} // namespace engine
