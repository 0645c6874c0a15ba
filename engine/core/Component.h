#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;
struct Collision;

// Which per-frame callbacks a component type overrides; only those types are dispatched.
enum ComponentCallback : std::uint8_t {
    CallsStart = 1 << 0,
    CallsFixedUpdate = 1 << 1,
    CallsUpdate = 1 << 2,
    CallsLateUpdate = 1 << 3,
};

// Behaviour attached to a scene object. The world calls the life-cycle methods in the frame order:
// Awake and OnEnable at creation, Start on the first frame, FixedUpdate per fixed step, Update,
// LateUpdate, and OnDisable / OnDestroy when it goes. Overrides must stay public.
class Component : public Object {
public:
    Component();
    ~Component() override = default;

    SceneObject& gameObject() const { return *_owner; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return _started; }
    // Between OnEnable and OnDisable, and not torn down: engine modules that call components
    // outside the frame lists (contacts) test this.
    bool isRunning() const { return _enableCalled && !_doomed; }
    // Creation order of all components; the order of dispatch within a phase.
    std::uint64_t creationOrder() const { return _creationOrder; }

    template <class T> T* GetComponent() const;

    // Runs `routine` on this component: its first part runs now, the rest once per frame after
    // the updates. It stops silently when this component is disabled or destroyed; on a component
    // that is not running the routine does not start and the handle reads as not running.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts of this object's colliders (or of the colliders its rigidbody carries), after each
    // fixed step: enter on the first step two colliders touch, stay on each later one, exit on the
    // first step they no longer do or one of them leaves the world. Triggers make trigger calls,
    // other contacts collision calls. `other` and `contact` are valid during the call only.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*contact*/) {}
    virtual void OnCollisionStay(const Collision& /*contact*/) {}
    virtual void OnCollisionExit(const Collision& /*contact*/) {}

private:
    friend class SceneObject;
    friend class World;

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;
    bool _doomed = false;
    bool _listed = false; // in the dispatch lists of its callbacks
    std::uint8_t _callbacks = 0;
    std::uint64_t _creationOrder = 0;
};

template <class T> constexpr std::uint8_t CallbacksOf() {
    std::uint8_t flags = 0;
    if constexpr (!std::is_same_v<decltype(&T::Start), decltype(&Component::Start)>) {
        flags |= CallsStart;
    }
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) {
        flags |= CallsFixedUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) {
        flags |= CallsUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) {
        flags |= CallsLateUpdate;
    }
    return flags;
}

} // namespace engine

// Component::GetComponent is defined beside SceneObject.
#include "engine/core/SceneObject.h"
