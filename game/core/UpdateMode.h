#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace game {

// How a timer advances: only when asked, or by itself every frame in scaled or real time.
enum class UpdateMode : std::int32_t { Manual = 0, ScaleTime = 1, UnScaleTime = 2 };

} // namespace game

template <> struct engine::EnumNames<game::UpdateMode> {
    static constexpr std::pair<game::UpdateMode, std::string_view> values[] = {
        {game::UpdateMode::Manual, "Manual"},
        {game::UpdateMode::ScaleTime, "ScaleTime"},
        {game::UpdateMode::UnScaleTime, "UnScaleTime"},
    };
};
