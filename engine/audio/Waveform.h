/*
 * Defines the wave shapes of synthesised clips and the lower-case words that stand for them as
 * text.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace engine {

// The voice of a synthesised clip.
enum class Waveform : std::int32_t { Sine, Triangle, Square, Saw, Noise };

} // namespace engine

// A new enumerator needs its pair here too, as the table is written by hand.
template <> struct engine::EnumNames<engine::Waveform> {
    static constexpr std::pair<engine::Waveform, std::string_view> values[] = {
        {engine::Waveform::Sine, "sine"},     {engine::Waveform::Triangle, "triangle"},
        {engine::Waveform::Square, "square"}, {engine::Waveform::Saw, "saw"},
        {engine::Waveform::Noise, "noise"},
    };
};
