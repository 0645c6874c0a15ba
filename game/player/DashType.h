#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace game {

// How touches turn into dashes: a swipe fires a fixed dash; the two aim modes are a slingshot.
enum class DashType : std::int32_t { Swipe = 0, AimOpositeDirection = 1, AimToDirection = 2 };

} // namespace game

template <> struct engine::EnumNames<game::DashType> {
    static constexpr std::pair<game::DashType, std::string_view> values[] = {
        {game::DashType::Swipe, "Swipe"},
        {game::DashType::AimOpositeDirection, "AimOpositeDirection"},
        {game::DashType::AimToDirection, "AimToDirection"},
    };
};
