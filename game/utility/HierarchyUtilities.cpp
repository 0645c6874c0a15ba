/*
 * Walks transform hierarchies to remove, disable, find or relabel objects, and trims clone markers
 * from names. The tag search and the layer assignment recurse through the children, while
 * destroying and disabling address the direct children only.
 */
#include "game/utility/HierarchyUtilities.h"

#include <string_view>

#include "engine/core/World.h"

namespace game {

namespace {
constexpr std::string_view kClone = "(Clone)";
} // namespace

engine::Transform& HierarchyUtilities::DestroyAllChildren(engine::Transform& transform) {
    for (engine::Transform* child : transform.children()) {
        transform.gameObject().world().Destroy(&child->gameObject());
    }
    return transform;
}

engine::Transform& HierarchyUtilities::DisableAllChildren(engine::Transform& transform) {
    // SetActive can run OnDisable code that reparents, so walk a copy.
    const std::vector<engine::Transform*> children = transform.children();
    for (engine::Transform* child : children) {
        child->gameObject().SetActive(false);
    }
    return transform;
}

// Starts at the parent, so the object itself is never a match, and the nearest tagged ancestor
// wins. Null means that none was found up to the root.
engine::SceneObject* HierarchyUtilities::FindParentWithTag(const engine::SceneObject& child,
                                                           const std::string& tag) {
    for (engine::Transform* t = child.transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject().CompareTag(tag)) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

// Lists matches depth first, each object ahead of its descendants. The parent passed in is not
// tested, and inactive objects are included.
std::vector<engine::SceneObject*> HierarchyUtilities::FindObjectsWithTag(const engine::Transform& parent,
                                                                         const std::string& tag) {
    std::vector<engine::SceneObject*> found;
    for (engine::Transform* child : parent.children()) {
        if (child->gameObject().CompareTag(tag)) {
            found.push_back(&child->gameObject());
        }
        const auto below = FindObjectsWithTag(*child, tag);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// The object passed in gets the layer even when inactive. An inactive child is skipped together
// with everything below it, so that branch keeps its old layers.
void HierarchyUtilities::AssignLayerToHierarchy(engine::SceneObject& object, int layer) {
    object.setLayer(layer);
    for (engine::Transform* child : object.transform().children()) {
        if (child->gameObject().activeInHierarchy()) {
            AssignLayerToHierarchy(child->gameObject(), layer);
        }
    }
}

std::string HierarchyUtilities::GetNameWithoutClone(const engine::SceneObject& object) {
    const std::string& name = object.name();
    // Cuts at the first marker and drops all that follows, so "Orc(Clone)(Clone)" and "Orc(Clone)
    // 2" both become "Orc".
    const std::size_t at = name.find(kClone);
    return at == std::string::npos ? name : name.substr(0, at);
}

void HierarchyUtilities::StripCloneFromName(engine::SceneObject& object) {
    object.setName(GetNameWithoutClone(object));
}

} // namespace game
