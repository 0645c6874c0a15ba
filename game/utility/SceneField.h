/*
 * Wraps a scene name in its own type, so a field can be told apart from a plain string, and hands
 * loading to the string codec. It is saved as the bare string.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/registry/FieldCodec.h"

namespace game {

// A scene named in content: read as its name.
struct SceneField {
    std::string sceneName;

    // Returns a reference into this object, so it must not outlive the field.
    operator const std::string&() const { return sceneName; }
    bool operator==(const SceneField&) const = default;
};

} // namespace game

template <> struct engine::FieldCodec<game::SceneField> {
    static std::string TypeName() { return "scene name"; }
    static void Load(game::SceneField& out, const nlohmann::json& v, FieldLoader& loader) {
        FieldCodec<std::string>::Load(out.sceneName, v, loader);
    }
    // The name refers to no object, so the clone map is not needed.
    static void Copy(const game::SceneField& src, game::SceneField& dst, const CloneMap&) { dst = src; }
    static nlohmann::json Save(const game::SceneField& v) { return v.sceneName; }
};
