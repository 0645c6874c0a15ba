#pragma once

#include <string_view>
#include <utility>

#include "engine/physics/RigidbodyConstraints.h"
#include "engine/registry/FlagCodec.h"

namespace engine {

// Content writes a constraint mask as its number (84), one flag's name or a list of names
// (["FreezePositionY", "FreezeRotationX", "FreezeRotationZ"]).
template <> struct EnumNames<RigidbodyConstraints> {
    static constexpr std::pair<RigidbodyConstraints, std::string_view> values[] = {
        {RigidbodyConstraints::None, "None"},
        {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
        {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
        {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
        {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
        {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
        {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
    };
};

template <> struct FieldCodec<RigidbodyConstraints> : FlagCodec<RigidbodyConstraints> {};

} // namespace engine
