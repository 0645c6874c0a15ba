/*
 * Places objects in a tree of parents, storing local values and deriving world ones on demand.
 * Each setter ends by marking the transform and its subtree stale, and a later read recomputes
 * from the parent downwards. World setters convert into the parent's space first.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// A zero divisor gives 0 instead of infinity, so an axis flattened by scale 0 comes back as 0.
Vec3 SafeDivide(const Vec3& v, const Vec3& by) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, by.x), div(v.y, by.y), div(v.z, by.z)};
}
} // namespace

// Climbs to the root applying scale, rotation, then offset at each level. It uses local values
// only, so it needs no refresh.
Vec3 Transform::TransformPoint(const Vec3& local) const {
    Vec3 p = local;
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        p = t->_localPosition + t->_localRotation * (t->_localScale * p);
    }
    return p;
}

// Undoes the levels from the root down, and within each one in reverse order: offset, rotation,
// scale.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const Vec3 inParent = _parent != nullptr ? _parent->InverseTransformPoint(world) : world;
    return SafeDivide(glm::inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

void Transform::MarkStale() {
    if (_stale) {
        return;
    }
    _stale = true;
    for (Transform* child : _children) {
        child->MarkStale();
    }
}

// The same arithmetic as a walk up the parents on every read, done once per change.
void Transform::Recompute() const {
    if (_parent != nullptr) {
        // The parent's cached rotation and scale are read below, so they must be fresh. This also
        // means a fresh transform has no stale ancestor, which MarkStale relies on.
        _parent->Refresh();
        _worldPosition = _parent->TransformPoint(_localPosition);
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
        _worldScale = _parent->_worldScale * _localScale;
    } else {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _stale = false;
}

void Transform::setPosition(const Vec3& worldPosition) {
    _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
    Changed();
}

void Transform::setRotation(const Quat& worldRotation) {
    const Quat q = glm::normalize(worldRotation);
    _localRotation = _parent != nullptr ? glm::normalize(glm::inverse(_parent->rotation()) * q) : q;
    Changed();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent from this transform's own subtree would close a loop and make the walks up the
    // parents endless.
    if (parent == _parent || parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return;
    }
    // Read before relinking, since afterwards these would be derived from the new parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    ++_revision;
    if (_parent != nullptr) {
        std::erase(_parent->_children, this);
    }
    _parent = parent;
    if (_parent != nullptr) {
        _parent->_children.push_back(this);
    }
    // Under a new parent everything here is placed anew, stale or not.
    _stale = false;
    MarkStale();
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        _localScale = _parent != nullptr ? SafeDivide(worldScale, _parent->lossyScale()) : worldScale;
        Changed();
    }
    _owner.OnParentChanged();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

// Tries every child that matches the first name: for "A/B", an "A" without a "B" does not end the
// search if a second "A" follows.
Transform* Transform::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->_owner.name() != head) {
            continue;
        }
        if (slash == std::string::npos) {
            return child;
        }
        if (Transform* found = child->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
