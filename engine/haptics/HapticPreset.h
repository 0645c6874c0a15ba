/*
 * Defines the haptic presets and the table that ties each value to its text. ToString searches
 * that table, and SdlHaptics switches over the same values to choose a rumble, so a new preset
 * needs a row here and a case there.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/registry/FieldCodec.h"

namespace engine {

// The ten preset patterns, numbered as the haptics interface numbers them.
enum class HapticPreset : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    // None is 9, not 0, so a zero-initialised preset is Selection.
    None = 9,
};

const char* ToString(HapticPreset preset);

} // namespace engine

template <> struct engine::EnumNames<engine::HapticPreset> {
    // A value without a row here comes out of ToString as "None".
    static constexpr std::pair<engine::HapticPreset, std::string_view> values[] = {
        {engine::HapticPreset::Selection, "Selection"},
        {engine::HapticPreset::Success, "Success"},
        {engine::HapticPreset::Warning, "Warning"},
        {engine::HapticPreset::Failure, "Failure"},
        {engine::HapticPreset::LightImpact, "LightImpact"},
        {engine::HapticPreset::MediumImpact, "MediumImpact"},
        {engine::HapticPreset::HeavyImpact, "HeavyImpact"},
        {engine::HapticPreset::RigidImpact, "RigidImpact"},
        {engine::HapticPreset::SoftImpact, "SoftImpact"},
        {engine::HapticPreset::None, "None"},
    };
};
