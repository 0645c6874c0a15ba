#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace engine {

// How the on-screen stick sits: Fixed never moves; Floating appears where the finger lands inside
// its zone; Dynamic also follows the finger when it is dragged past the stick's radius.
enum class JoystickType : std::int32_t { Fixed = 0, Floating = 1, Dynamic = 2 };

} // namespace engine

template <> struct engine::EnumNames<engine::JoystickType> {
    static constexpr std::pair<engine::JoystickType, std::string_view> values[] = {
        {engine::JoystickType::Fixed, "Fixed"},
        {engine::JoystickType::Floating, "Floating"},
        {engine::JoystickType::Dynamic, "Dynamic"},
    };
};
