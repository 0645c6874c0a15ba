#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace engine {

// Which time a tween counts. Scaled time slows with the global time scale and stops at 0 (a pause);
// real time runs on regardless, for interface that must move while the game is paused.
enum class TweenClock : std::uint8_t { Scaled = 0, Real = 1 };

} // namespace engine

template <> struct engine::EnumNames<engine::TweenClock> {
    static constexpr std::pair<engine::TweenClock, std::string_view> values[] = {
        {engine::TweenClock::Scaled, "Scaled"},
        {engine::TweenClock::Real, "Real"},
    };
};
