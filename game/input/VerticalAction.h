#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/FlagSet.h"
#include "engine/registry/FlagCodec.h"

namespace game {

// What drives the vertical axis, as a set of flags (1 is not used). BackwardOnTouchUp acts while
// the finger is down, whatever its name says.
enum class VerticalAction : std::int32_t {
    AlwaysForward = 2,
    AlwaysBackward = 4,
    ForwardOnTouchDown = 8,
    BackwardOnTouchUp = 16,
    JoyStick = 32,
};

ENGINE_FLAG_SET(VerticalAction)

} // namespace game

template <> struct engine::EnumNames<game::VerticalAction> {
    static constexpr std::pair<game::VerticalAction, std::string_view> values[] = {
        {game::VerticalAction::AlwaysForward, "AlwaysForward"},
        {game::VerticalAction::AlwaysBackward, "AlwaysBackward"},
        {game::VerticalAction::ForwardOnTouchDown, "ForwardOnTouchDown"},
        {game::VerticalAction::BackwardOnTouchUp, "BackwardOnTouchUp"},
        {game::VerticalAction::JoyStick, "JoyStick"},
    };
};

template <> struct engine::FieldCodec<game::VerticalAction> : engine::FlagCodec<game::VerticalAction> {};
