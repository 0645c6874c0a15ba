#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/FlagSet.h"
#include "engine/registry/FieldCodec.h"

namespace engine {

// The axes an on-screen stick reports, as a set of flags; an axis outside the set reads 0.
enum class AxisOptions : std::int32_t { None = 0, Horizontal = 2, Vertical = 4, Both = 6 };

ENGINE_FLAG_SET(AxisOptions)

} // namespace engine

template <> struct engine::EnumNames<engine::AxisOptions> {
    static constexpr std::pair<engine::AxisOptions, std::string_view> values[] = {
        {engine::AxisOptions::None, "None"},
        {engine::AxisOptions::Horizontal, "Horizontal"},
        {engine::AxisOptions::Vertical, "Vertical"},
        {engine::AxisOptions::Both, "Both"},
    };
};
