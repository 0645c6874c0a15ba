#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace engine {

// The axes an on-screen stick reports, as a set of flags; an axis outside the set reads 0.
enum class AxisOptions : std::int32_t { None = 0, Horizontal = 2, Vertical = 4, Both = 6 };

constexpr AxisOptions operator|(AxisOptions a, AxisOptions b) {
    return static_cast<AxisOptions>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr AxisOptions operator&(AxisOptions a, AxisOptions b) {
    return static_cast<AxisOptions>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// The complement within the two axes.
constexpr AxisOptions operator~(AxisOptions a) {
    return static_cast<AxisOptions>(~static_cast<std::int32_t>(a) &
                                    static_cast<std::int32_t>(AxisOptions::Both));
}
constexpr bool HasAxis(AxisOptions set, AxisOptions axis) {
    return (set & axis) == axis;
}

} // namespace engine

template <> struct engine::EnumNames<engine::AxisOptions> {
    static constexpr std::pair<engine::AxisOptions, std::string_view> values[] = {
        {engine::AxisOptions::None, "None"},
        {engine::AxisOptions::Horizontal, "Horizontal"},
        {engine::AxisOptions::Vertical, "Vertical"},
        {engine::AxisOptions::Both, "Both"},
    };
};
