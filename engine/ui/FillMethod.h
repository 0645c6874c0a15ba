#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace engine {

// How an image's fill amount cuts it: None draws it whole; Horizontal keeps the left part.
enum class FillMethod : std::uint8_t { None = 0, Horizontal = 1 };

} // namespace engine

template <> struct engine::EnumNames<engine::FillMethod> {
    static constexpr std::pair<engine::FillMethod, std::string_view> values[] = {
        {engine::FillMethod::None, "None"},
        {engine::FillMethod::Horizontal, "Horizontal"},
    };
};
