#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace game {

// Which of its owner's dictionaries an ending timer leaves. The factories make Generic and Power
// timers only.
enum class TimerType : std::int32_t { Generic = 0, Effect = 1, Power = 2 };

} // namespace game

template <> struct engine::EnumNames<game::TimerType> {
    static constexpr std::pair<game::TimerType, std::string_view> values[] = {
        {game::TimerType::Generic, "Generic"},
        {game::TimerType::Effect, "Effect"},
        {game::TimerType::Power, "Power"},
    };
};
