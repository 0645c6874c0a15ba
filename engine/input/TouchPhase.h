#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace engine {

// Where a finger is in its life: Began on the first frame it is reported, Moved or Stationary while
// held, Ended on the frame it is lifted (Canceled when the system took it away), then gone.
enum class TouchPhase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

const char* ToString(TouchPhase phase);

} // namespace engine

template <> struct engine::EnumNames<engine::TouchPhase> {
    static constexpr std::pair<engine::TouchPhase, std::string_view> values[] = {
        {engine::TouchPhase::Began, "Began"},           {engine::TouchPhase::Moved, "Moved"},
        {engine::TouchPhase::Stationary, "Stationary"}, {engine::TouchPhase::Ended, "Ended"},
        {engine::TouchPhase::Canceled, "Canceled"},
    };
};
