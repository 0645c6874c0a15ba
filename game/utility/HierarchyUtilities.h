/*
 * Declares stateless helpers over scene hierarchies; the two that act on all children return the
 * transform they were given, so calls can be chained.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace game {

// Hierarchies, tags, layers and names of scene objects.
class HierarchyUtilities {
public:
    static engine::Transform& DestroyAllChildren(engine::Transform& transform);
    static engine::Transform& DisableAllChildren(engine::Transform& transform);
    // Searches upwards and returns one object, where FindObjectsWithTag searches downwards and
    // returns all matches.
    static engine::SceneObject* FindParentWithTag(const engine::SceneObject& child, const std::string& tag);
    static std::vector<engine::SceneObject*> FindObjectsWithTag(const engine::Transform& parent,
                                                                const std::string& tag);
    static void AssignLayerToHierarchy(engine::SceneObject& object, int layer);
    // Returns a trimmed copy; StripCloneFromName writes that copy back to the object.
    static std::string GetNameWithoutClone(const engine::SceneObject& object);
    static void StripCloneFromName(engine::SceneObject& object);
};

} // namespace game
