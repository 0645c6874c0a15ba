#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/registry/FieldCodec.h"
#include "game/utility/ShaderParamInfo.h"

namespace game {

// A float property that grows by what each step adds until it passes its final value in size.
class ShaderParamFloat : public ShaderParamInfo<float> {
public:
    void Start() override { currentValue = initialValue; }
    void Update(float value) override;
    bool IsCompleted() const override { return currentValue == finalValue; }
};

} // namespace game

// Authored as {"param": "_Progress", "duration": 1, "initialValue": 0, "finalValue": 2}.
template <> struct engine::FieldCodec<game::ShaderParamFloat> {
    static std::string TypeName() { return "shader parameter"; }
    static void Load(game::ShaderParamFloat& out, const nlohmann::json& v, FieldLoader& loader);
    static void Copy(const game::ShaderParamFloat& src, game::ShaderParamFloat& dst, const CloneMap&);
    static nlohmann::json Save(const game::ShaderParamFloat& v);
};
