/*
 * Defines the four swipe directions and the names the engine's enum helpers look up for them.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace game {

enum class SwipeDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

const char* ToString(SwipeDirection direction);

} // namespace game

// A new direction needs a row here as well, since EnumName is given nothing but the value.
template <> struct engine::EnumNames<game::SwipeDirection> {
    static constexpr std::pair<game::SwipeDirection, std::string_view> values[] = {
        {game::SwipeDirection::Up, "Up"},
        {game::SwipeDirection::Down, "Down"},
        {game::SwipeDirection::Left, "Left"},
        {game::SwipeDirection::Right, "Right"},
    };
};
