#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/ObjectBuilder.h"

namespace engine {

class ContentContext;
class SceneObject;

// Stages the objects of a scene file, {"objects": [<object>, ...]}, in authored order.
class SceneLoader {
public:
    explicit SceneLoader(ContentContext& content) : _content(content), _builder(content) {}

    void Load(const nlohmann::json& root, const std::string& file, std::vector<SceneObject*>& roots);

private:
    ContentContext& _content;
    ObjectBuilder _builder;
};

} // namespace engine
