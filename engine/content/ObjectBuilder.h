#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/content/ContentPlace.h"

namespace engine {

class Component;
class ContentContext;
class SceneObject;

// Builds one object tree of a scene or a template from its description:
//   {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//    "components": [{"type": ..., "enabled": ..., "name": ..., <fields>}], "children": [...]}
// A component's optional name lets references tell it from others of its type.
// Scene objects are staged (nothing runs until the whole content is accepted); template objects
// never run. Fields are deferred to the context.
class ObjectBuilder {
public:
    // Deeper trees are refused: building, copying and destroying walk a tree recursively.
    static constexpr int kMaxDepth = 100;

    explicit ObjectBuilder(ContentContext& content) : _content(content) {}

    // The root of the new tree; null when the description is not an object with a name.
    // `place.treeRoot` is ignored: the new root becomes the tree's.
    SceneObject* Build(const nlohmann::json& description, const ContentPlace& place);

private:
    SceneObject* BuildNode(const nlohmann::json& description, SceneObject* parent, const ContentPlace& place,
                           int depth);
    void ApplyProperties(const nlohmann::json& description, SceneObject& object, const ContentPlace& place);
    void ApplyTransform(const nlohmann::json& description, SceneObject& object, const ContentPlace& place);
    void BuildComponents(const nlohmann::json& list, SceneObject& object, const ContentPlace& place);
    void NameComponent(const nlohmann::json& description, Component& component, const SceneObject& object,
                       const ContentPlace& place);
    void BuildChildren(const nlohmann::json& list, SceneObject& parent, const ContentPlace& place, int depth);

    ContentContext& _content;
};

} // namespace engine
