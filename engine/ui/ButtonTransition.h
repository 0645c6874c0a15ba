#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace engine {

// How a button shows that it is pressed or switched off: not at all, by tinting its image, or by
// showing another sprite on it.
enum class ButtonTransition : std::uint8_t { None = 0, ColorTint = 1, SpriteSwap = 2 };

} // namespace engine

template <> struct engine::EnumNames<engine::ButtonTransition> {
    static constexpr std::pair<engine::ButtonTransition, std::string_view> values[] = {
        {engine::ButtonTransition::None, "None"},
        {engine::ButtonTransition::ColorTint, "ColorTint"},
        {engine::ButtonTransition::SpriteSwap, "SpriteSwap"},
    };
};
