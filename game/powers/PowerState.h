/*
 * Defines how far a power copy has progressed, with fixed integer values, and the table that gives
 * each value its name. A new state needs a row in that table as well.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace game {

// Progress of one power copy; a template stays at None.
enum class PowerState : std::int32_t { None = 0, Base = 1, Improvement = 2, Evolution = 3 };

const char* ToString(PowerState state);

} // namespace game

template <> struct engine::EnumNames<game::PowerState> {
    static constexpr std::pair<game::PowerState, std::string_view> values[] = {
        {game::PowerState::None, "None"},
        {game::PowerState::Base, "Base"},
        {game::PowerState::Improvement, "Improvement"},
        {game::PowerState::Evolution, "Evolution"},
    };
};
