#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class ContentContext;

// An authored value replaced before the scene is built, for trying tuning without editing files:
// the field `field` of the `component` on the scene object at `objectPath`.
struct ContentOverride {
    std::string objectPath;
    std::string component;
    std::string field;
    nlohmann::json value;

    // Parses "Object/Path:Component.field=JSON" ("Level 1/Player:PlayerController.dashType=\"Swipe\"").
    static std::optional<ContentOverride> Parse(const std::string& text, std::string& error);

    // Writes the value into the scene's description; reports a path that names no such component.
    void ApplyTo(nlohmann::json& scene, ContentContext& content) const;
};

} // namespace engine
