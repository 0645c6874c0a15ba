#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class SceneObject;

// Placement of a scene object: local position, rotation and scale under an optional parent.
// World values are derived from the parents' and kept until something above or here changes: a
// change marks the transform and everything under it stale, and the next read works it out again.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}

    SceneObject& gameObject() const { return _owner; }

    const Vec3& localPosition() const { return _localPosition; }
    void setLocalPosition(const Vec3& p) {
        _localPosition = p;
        Changed();
    }
    const Quat& localRotation() const { return _localRotation; }
    void setLocalRotation(const Quat& q) {
        _localRotation = glm::normalize(q);
        Changed();
    }
    const Vec3& localScale() const { return _localScale; }
    void setLocalScale(const Vec3& s) {
        _localScale = s;
        Changed();
    }

    Vec3 position() const {
        Refresh();
        return _worldPosition;
    }
    void setPosition(const Vec3& worldPosition);
    Quat rotation() const {
        Refresh();
        return _worldRotation;
    }
    void setRotation(const Quat& worldRotation);
    // World scale as the product of the scales up the hierarchy (exact without skewed parents).
    Vec3 lossyScale() const {
        Refresh();
        return _worldScale;
    }

    Vec3 forward() const { return rotation() * math::Forward; }
    Vec3 right() const { return rotation() * math::Right; }
    Vec3 up() const { return rotation() * math::Up; }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

    Transform* parent() const { return _parent; }
    // Re-parents; with worldPositionStays the world placement is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return _children; }
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Counts changes to any transform of this thread's worlds, so that caches of world placements
    // (the physics queries) can tell in one comparison that nothing has moved.
    static std::uint64_t Revision() { return _revision; }

private:
    friend class World;

    void Changed() {
        ++_revision;
        MarkStale();
    }
    // Everything under a stale transform is stale too, so the walk stops at the first one.
    void MarkStale();
    void Refresh() const {
        if (_stale) {
            Recompute();
        }
    }
    void Recompute() const;

    static inline thread_local std::uint64_t _revision = 0;

    SceneObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{0.0f};
    Quat _localRotation = math::Identity();
    Vec3 _localScale{1.0f};
    // The world placement as of the last read, good while not stale.
    mutable Vec3 _worldPosition{0.0f};
    mutable Quat _worldRotation = math::Identity();
    mutable Vec3 _worldScale{1.0f};
    mutable bool _stale = true;
};

} // namespace engine
