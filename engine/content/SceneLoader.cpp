/*
 * Goes through the "objects" array of a scene's JSON, has ObjectBuilder build a tree for each
 * entry and appends the roots to the caller's list. Unknown keys are reported without stopping the
 * load.
 */
#include "engine/content/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentContext.h"

namespace engine {

void SceneLoader::Load(const nlohmann::json& root, const std::string& file,
                       std::vector<SceneObject*>& roots) {
    for (const auto& [key, value] : root.items()) {
        if (key != "objects") {
            _content.Fail(file, JsonPointer::Join("", key), "unknown key (a scene has \"objects\")");
        }
    }
    if (!root.contains("objects") || !root["objects"].is_array()) {
        _content.Fail(file, "/objects", "expected an array of objects");
        return;
    }
    const nlohmann::json& objects = root["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The place leaves isTemplate false, so the objects are staged. A null root has reported
        // its own fault and is left out.
        if (SceneObject* object =
                _builder.Build(objects[i], ContentPlace{file, "/objects/" + std::to_string(i)})) {
            roots.push_back(object);
        }
    }
}

} // namespace engine
