/*
 * Copies components by their registered fields and gathers components of a type from lists or from
 * a whole world. AddComponent creates an instance first and then fills it through GetCopyOf, while
 * the searches only read the hierarchy. The pointers handed back do not own what they point to.
 */
#pragma once

#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

// Generic component functions. Copies go through the type's authored fields, as cloning does.
class ComponentUtilities {
public:
    template <class T> static T* GetCopyOf(engine::Component& component, const T& other);
    template <class T> static T* AddComponent(engine::SceneObject& object, const T& toAdd);
    template <class T> static std::vector<T*> GetItemsAsT(const std::vector<engine::Component*>& components);
    template <class T> static std::vector<T*> FindInterfaces(const engine::World& world);

private:
    // Copies the registered fields of `source` into `target`; false when the types differ.
    static bool CopyFields(engine::Component& target, const engine::Component& source);
    static engine::Component* AddSameType(engine::SceneObject& object, const engine::Component& like);
    template <class T> static void CollectInterfaces(engine::SceneObject& object, std::vector<T*>& out);
};

// The runtime types must be identical, so a base and a derived component do not match. A null
// result means that the types differ or that the type is not registered.
template <class T> T* ComponentUtilities::GetCopyOf(engine::Component& component, const T& other) {
    if (typeid(component) != typeid(other) || !CopyFields(component, other)) {
        return nullptr;
    }
    return dynamic_cast<T*>(&component);
}

// The fields are copied after attaching, so whatever Attach runs sees the new component before it
// holds the values of toAdd.
template <class T> T* ComponentUtilities::AddComponent(engine::SceneObject& object, const T& toAdd) {
    engine::Component* added = AddSameType(object, toAdd);
    return added != nullptr ? GetCopyOf<T>(*added, toAdd) : nullptr;
}

template <class T>
std::vector<T*> ComponentUtilities::GetItemsAsT(const std::vector<engine::Component*>& components) {
    std::vector<T*> found;
    for (const engine::Component* component : components) {
        if (component == nullptr) {
            continue;
        }
        // Looks on the listed component's object rather than casting the component itself. Two
        // listed components on one object therefore add the same T twice.
        if (T* typed = component->gameObject().GetComponent<T>()) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T> std::vector<T*> ComponentUtilities::FindInterfaces(const engine::World& world) {
    std::vector<T*> found;
    for (engine::SceneObject* root : world.Roots()) {
        CollectInterfaces<T>(*root, found);
    }
    return found;
}

template <class T>
void ComponentUtilities::CollectInterfaces(engine::SceneObject& object, std::vector<T*>& out) {
    // An inactive object ends the walk for its whole branch. Otherwise its own matches come before
    // those of its children.
    if (!object.activeInHierarchy()) {
        return;
    }
    for (T* typed : object.GetComponents<T>()) {
        out.push_back(typed);
    }
    for (engine::Transform* child : object.transform().children()) {
        CollectInterfaces<T>(child->gameObject(), out);
    }
}

} // namespace game
