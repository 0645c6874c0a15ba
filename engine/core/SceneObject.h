#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// An object of the scene: name, tag, layer, active flag, transform and components.
// Created and owned by the World; reach other objects through Ref.
class SceneObject : public Object {
public:
    SceneObject(World& world, std::string name, bool isTemplate);
    ~SceneObject() override;

    World& world() const { return _world; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    const std::string& tag() const { return _tag; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void setLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Template objects are content to copy from: they never run.
    bool isTemplate() const { return _isTemplate; }
    // Kept when the level's scene content is replaced.
    bool persistent() const { return _persistent; }
    void setPersistent(bool persistent) { _persistent = persistent; }

    template <class T> T* AddComponent() {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        Attach(std::move(component), CallbacksOf<T>());
        return raw;
    }
    Component* Attach(std::unique_ptr<Component> component, std::uint8_t callbacks);

    template <class T> T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }

    // Depth first, this object first; inactive objects only when asked.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> found;
        CollectInChildren<T>(*this, includeInactive, found);
        return found;
    }

    template <class T> T* GetComponentInChildren(bool includeInactive = false) {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // True once destruction has begun at the end of a frame.
    bool isBeingDestroyed() const { return _destroying; }

    void OnParentChanged();

private:
    friend class World;
    friend class Component;

    template <class T>
    static void CollectInChildren(SceneObject& object, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !object._activeInHierarchy) {
            return;
        }
        for (const auto& c : object._components) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                out.push_back(typed);
            }
        }
        for (Transform* child : object._transform.children()) {
            CollectInChildren<T>(child->gameObject(), includeInactive, out);
        }
    }

    void RefreshActive();

    World& _world;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _isTemplate = false;
    bool _live = false; // creation has run (or will, for inactive parts) and the object takes part in frames
    bool _persistent = false;
    bool _destroying = false;
};

template <class T> T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

} // namespace engine
