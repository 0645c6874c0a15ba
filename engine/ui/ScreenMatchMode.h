#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace engine {

// How a canvas picks its one scale factor from the screen's size and its reference resolution:
// MatchWidthOrHeight blends the width and height ratios (0 the width's, 1 the height's, in between
// on a log scale, as phones' interface scalers do); Expand takes the smaller ratio, so the whole
// reference rectangle is always on screen; Shrink takes the larger, so the canvas never exceeds it.
enum class ScreenMatchMode : std::uint8_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

} // namespace engine

template <> struct engine::EnumNames<engine::ScreenMatchMode> {
    static constexpr std::pair<engine::ScreenMatchMode, std::string_view> values[] = {
        {engine::ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
        {engine::ScreenMatchMode::Expand, "Expand"},
        {engine::ScreenMatchMode::Shrink, "Shrink"},
    };
};
