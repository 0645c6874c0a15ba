#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace game {

// Which slot of a movement detector's handler map a handler fills. OnMouseUp is declared and
// never filled.
enum class TypeOfUpdateAction : std::int32_t { OnUpdate = 0, OnMouseDown = 1, OnMouseUp = 2 };

} // namespace game

template <> struct engine::EnumNames<game::TypeOfUpdateAction> {
    static constexpr std::pair<game::TypeOfUpdateAction, std::string_view> values[] = {
        {game::TypeOfUpdateAction::OnUpdate, "OnUpdate"},
        {game::TypeOfUpdateAction::OnMouseDown, "OnMouseDown"},
        {game::TypeOfUpdateAction::OnMouseUp, "OnMouseUp"},
    };
};
