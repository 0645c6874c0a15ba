/*
 * Steps a shader value up to its final value and converts its settings from and to JSON. Load sets
 * the fields whose keys are present and leaves the others as they were.
 */
#include "game/utility/ShaderParamFloat.h"

#include <cmath>

namespace game {

void ShaderParamFloat::Update(float value) {
    currentValue += value;
    // Snaps to the exact final value, because IsCompleted compares with ==. With finalValue 2, a
    // step of 0.3 from 1.9 gives 2.2, which becomes 2.
    if (std::abs(currentValue) > std::abs(finalValue)) {
        currentValue = finalValue;
    }
}

} // namespace game

void engine::FieldCodec<game::ShaderParamFloat>::Load(game::ShaderParamFloat& out, const nlohmann::json& v,
                                                      FieldLoader& loader) {
    if (!v.is_object()) {
        loader.Fail("expected {\"param\": name, \"finalValue\": number, ...}");
        return;
    }
    for (const auto& [key, value] : v.items()) {
        FieldPath path(loader, key);
        if (key == "param") {
            FieldCodec<std::string>::Load(out.param, value, loader);
        } else if (key == "duration") {
            FieldCodec<float>::Load(out.duration, value, loader);
        } else if (key == "initialValue") {
            FieldCodec<float>::Load(out.initialValue, value, loader);
        } else if (key == "finalValue") {
            FieldCodec<float>::Load(out.finalValue, value, loader);
        } else {
            loader.Fail("unknown key");
        }
    }
}

void engine::FieldCodec<game::ShaderParamFloat>::Copy(const game::ShaderParamFloat& src,
                                                      game::ShaderParamFloat& dst, const CloneMap&) {
    dst.param = src.param;
    dst.duration = src.duration;
    dst.initialValue = src.initialValue;
    dst.finalValue = src.finalValue;
    // Progress is copied too, so a copy taken halfway goes on from the same value.
    dst.currentValue = src.currentValue;
}

// currentValue is left out: saved data holds the settings, not how far a transition has run.
nlohmann::json engine::FieldCodec<game::ShaderParamFloat>::Save(const game::ShaderParamFloat& v) {
    return {{"param", v.param},
            {"duration", v.duration},
            {"initialValue", v.initialValue},
            {"finalValue", v.finalValue}};
}
