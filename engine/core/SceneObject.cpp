/*
 * Keeps an object's active state in step with its parents and hands components to the World when
 * callbacks are due. _activeInHierarchy is a cached value that RefreshActive pushes down the tree.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name, bool isTemplate)
    : _world(world), _transform(*this), _isTemplate(isTemplate) {
    setName(std::move(name));
}

SceneObject::~SceneObject() = default;

Component* SceneObject::Attach(std::unique_ptr<Component> component, std::uint8_t callbacks) {
    Component* raw = component.get();
    raw->_owner = this;
    raw->_callbacks = callbacks;
    _components.push_back(std::move(component));
    // On a live, active object Awake and OnEnable run before this returns; on a staged one they
    // wait for World::Activate.
    if (_live && !_destroying) {
        _world.AttachComponent(*raw);
    }
    return raw;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActive();
}

void SceneObject::OnParentChanged() {
    RefreshActive();
}

void SceneObject::RefreshActive() {
    const Transform* parent = _transform.parent();
    const bool nowActive = _activeSelf && (parent == nullptr || parent->gameObject()._activeInHierarchy);
    // Children depend only on this cached flag, so an unchanged value ends the walk. A child with
    // its own flag off stays inactive when its parent turns on.
    if (nowActive == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = nowActive;
    if (_live && !_destroying) {
        if (nowActive) {
            _world.RunCreation(*this);
        } else {
            _world.RunDisable(*this);
        }
    }
    // Copy: a callback may re-parent children.
    const std::vector<Transform*> children = _transform.children();
    for (Transform* child : children) {
        child->gameObject().RefreshActive();
    }
}

} // namespace engine
