#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace engine {

// Where particles are born around the effect: anywhere inside a ball (Sphere), inside a flat disc
// in the effect's local XZ plane (Disc), or on that disc's rim (Ring). They start moving outward.
enum class ParticleShape : std::int32_t { Sphere = 0, Disc = 1, Ring = 2 };

} // namespace engine

template <> struct engine::EnumNames<engine::ParticleShape> {
    static constexpr std::pair<engine::ParticleShape, std::string_view> values[] = {
        {engine::ParticleShape::Sphere, "Sphere"},
        {engine::ParticleShape::Disc, "Disc"},
        {engine::ParticleShape::Ring, "Ring"},
    };
};
