#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace engine {

// How a tween spends its time: maps the linear fraction of its duration (0..1) to the fraction of
// the change applied. "In" starts slow, "Out" ends slow, "InOut" does both; Back overshoots a little,
// Elastic and Bounce spring at the end they name.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};

// The ease of a tween that sets none: quick start, gentle landing, which suits fades and moves.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for `t`, which is clamped to 0..1. Every ease gives 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

} // namespace engine

template <> struct engine::EnumNames<engine::Ease> {
    static constexpr std::pair<engine::Ease, std::string_view> values[] = {
        {engine::Ease::Linear, "Linear"},         {engine::Ease::InSine, "InSine"},
        {engine::Ease::OutSine, "OutSine"},       {engine::Ease::InOutSine, "InOutSine"},
        {engine::Ease::InQuad, "InQuad"},         {engine::Ease::OutQuad, "OutQuad"},
        {engine::Ease::InOutQuad, "InOutQuad"},   {engine::Ease::InCubic, "InCubic"},
        {engine::Ease::OutCubic, "OutCubic"},     {engine::Ease::InOutCubic, "InOutCubic"},
        {engine::Ease::InExpo, "InExpo"},         {engine::Ease::OutExpo, "OutExpo"},
        {engine::Ease::InOutExpo, "InOutExpo"},   {engine::Ease::InBack, "InBack"},
        {engine::Ease::OutBack, "OutBack"},       {engine::Ease::InOutBack, "InOutBack"},
        {engine::Ease::OutElastic, "OutElastic"}, {engine::Ease::OutBounce, "OutBounce"},
    };
};
