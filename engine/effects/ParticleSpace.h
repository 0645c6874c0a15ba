#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace engine {

// World: particles stay where they were born, so a moving effect leaves a trail. Local: particles
// are carried along as the effect moves and turns.
enum class ParticleSpace : std::int32_t { World = 0, Local = 1 };

} // namespace engine

template <> struct engine::EnumNames<engine::ParticleSpace> {
    static constexpr std::pair<engine::ParticleSpace, std::string_view> values[] = {
        {engine::ParticleSpace::World, "World"},
        {engine::ParticleSpace::Local, "Local"},
    };
};
