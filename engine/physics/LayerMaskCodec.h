#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/physics/LayerMask.h"
#include "engine/registry/FieldCodec.h"

namespace engine {

// A layer mask is written as its number or as a list of layer numbers ([6, 7] is the mask of
// layers 6 and 7).
template <> struct FieldCodec<LayerMask> {
    static std::string TypeName() { return "mask"; }
    static void Load(LayerMask& out, const nlohmann::json& v, FieldLoader& loader) {
        if (!v.is_array()) {
            std::uint32_t bits = 0;
            FieldCodec<std::uint32_t>::Load(bits, v, loader);
            out = bits;
            return;
        }
        std::uint32_t mask = 0;
        for (const auto& layer : v) {
            if (!layer.is_number_integer() || layer.get<std::int64_t>() < 0 ||
                layer.get<std::int64_t>() >= LayerCount) {
                loader.Fail("layer numbers go from 0 to 31");
                return;
            }
            mask |= LayerBit(layer.get<int>());
        }
        out = mask;
    }
    static void Copy(const LayerMask& src, LayerMask& dst, const CloneMap&) { dst = src; }
    static nlohmann::json Save(const LayerMask& v) { return v.bits; }
};

} // namespace engine
