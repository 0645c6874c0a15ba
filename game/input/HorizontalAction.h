/*
 * Defines the actions that can drive the horizontal axis and the table of names that goes with
 * them.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/FlagSet.h"
#include "engine/registry/FlagCodec.h"

namespace game {

// What drives the horizontal axis, as a set of flags (1 is not used).
enum class HorizontalAction : std::int32_t {
    // Every action has a bit of its own, so a combination keeps its parts apart: AlwaysLeft with
    // JoyStick is 2 | 32 = 34.
    AlwaysLeft = 2,
    AlwaysRight = 4,
    RightOnTouchDown = 8,
    LeftOnTouchDown = 16,
    JoyStick = 32,
};

ENGINE_FLAG_SET(HorizontalAction)

} // namespace game

// A new flag needs its pair here as well, or its value has no name in this table.
template <> struct engine::EnumNames<game::HorizontalAction> {
    static constexpr std::pair<game::HorizontalAction, std::string_view> values[] = {
        {game::HorizontalAction::AlwaysLeft, "AlwaysLeft"},
        {game::HorizontalAction::AlwaysRight, "AlwaysRight"},
        {game::HorizontalAction::RightOnTouchDown, "RightOnTouchDown"},
        {game::HorizontalAction::LeftOnTouchDown, "LeftOnTouchDown"},
        {game::HorizontalAction::JoyStick, "JoyStick"},
    };
};

template <> struct engine::FieldCodec<game::HorizontalAction> : engine::FlagCodec<game::HorizontalAction> {};
