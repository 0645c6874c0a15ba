#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/CloneMap.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Hook.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldLocals.h"
#include "engine/math/Math.h"

namespace engine {

class AssetRegistry;
class RandomSource;
class RoutineScheduler;

// An engine subsystem that lives as long as one world (physics, navigation, input), made on
// first use. Services outlive every object of the world, so components can unregister from
// them in OnDestroy.
class WorldService {
public:
    virtual ~WorldService() = default;
};

// The open scene and its frame. Owns every scene object, template and data asset, and everything a
// frame touches: the clock, the routines, the random source, the services and the values behind
// static names (WorldLocal), so that worlds in one process never disturb each other. Game code
// reaches the current world through World::Current(): the one being stepped or built on this
// thread, otherwise the latest made on this thread that is still alive. A world belongs to the
// thread that made it; several threads each run worlds of their own at once.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // A live object: creation of the components added to it runs as they are added.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // An object of a template tree: it never runs, it is only copied.
    SceneObject* CreateTemplate(std::string name, SceneObject* parent = nullptr);
    // An object built now and brought to life later by Activate (used by the content loader,
    // so that references inside a tree are set before any creation runs).
    SceneObject* CreateStaged(std::string name, SceneObject* parent = nullptr);
    // Runs creation (Awake, then OnEnable) over a staged tree, parent before children.
    void Activate(SceneObject& root);

    // Copies a template or a live tree. Position and rotation are world values; without them the
    // copy keeps the original's. References into the original tree point into the copy.
    SceneObject* Instantiate(const SceneObject& original, std::optional<Vec3> position = std::nullopt,
                             std::optional<Quat> rotation = std::nullopt, SceneObject* parent = nullptr);
    template <class T>
    T* Instantiate(const T& original, std::optional<Vec3> position = std::nullopt,
                   std::optional<Quat> rotation = std::nullopt, SceneObject* parent = nullptr);

    // Destroys a scene object (with its children) or a component at the end of the frame in
    // which `delay` seconds of scaled time have passed.
    void Destroy(Object* target, float delay = 0.0f);

    // One frame of `unscaledSeconds`.
    void Step(float unscaledSeconds);

    SceneObject* Find(const std::string& path) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindGameObjectsWithTag(const std::string& tag) const;
    // Components of type T on active objects, in creation order.
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;

    std::vector<SceneObject*> Roots() const;
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return _objects; }
    SceneObject* FindTemplate(const std::string& name) const;

    AssetRegistry& assets() { return *_assets; }
    Clock& clock() { return _clock; }
    const Clock& clock() const { return _clock; }
    RoutineScheduler& routines() { return *_routines; }
    RandomSource& random() { return *_random; }
    WorldLocals& locals() { return *_locals; }

    // The world's service of type S (derived from WorldService), made on first use as S(World&).
    template <class S> S& GetService() {
        for (const auto& service : _services) {
            if (auto* typed = dynamic_cast<S*>(service.get())) {
                return *typed;
            }
        }
        auto made = std::make_unique<S>(*this);
        S& ref = *made;
        _services.push_back(std::move(made));
        return ref;
    }
    template <class S> S* FindService() const {
        for (const auto& service : _services) {
            if (auto* typed = dynamic_cast<S*>(service.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    // Extension points of the frame, for the platform layers that come with later modules.
    Hook<>& OnSampleInput() { return _sampleInput; }
    Hook<float>& OnPhysicsStep() { return _physicsStep; }
    // Raised once per frame with the scaled frame time, after Update and before routines resume, so
    // agents move toward the destinations set this frame.
    Hook<float>& OnNavigationStep() { return _navigationStep; }
    // Raised once per frame with the scaled and the unscaled frame time, after routines resume and
    // before LateUpdate, so values animated this frame are in place when late updates read them.
    Hook<float, float>& OnAnimate() { return _animate; }
    // Raised in the render step, after LateUpdate and before the end-of-frame destruction: a view
    // draws the world here.
    Hook<>& OnRender() { return _render; }

    // Engine side.
    void RunCreation(SceneObject& object);
    void RunDisable(SceneObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void AttachComponent(Component& component);

private:
    // Makes a world current for a scope, and the previous one again after it.
    class CurrentScope {
    public:
        explicit CurrentScope(World& world);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;
    };

    struct PendingDestroy {
        double due;
        std::uint64_t order;
        ObjectId target;
        bool operator>(const PendingDestroy& other) const {
            return due != other.due ? due > other.due : order > other.order;
        }
    };

    SceneObject* NewObject(std::string name, SceneObject* parent, bool isTemplate, bool live);
    void RunStarts();
    void RunFixedSteps();
    void Dispatch(ComponentList& list, void (Component::*callback)());
    void FlushDestroyed();
    void TearDownObject(SceneObject& object, std::vector<SceneObject*>& doomed);
    void TearDownComponent(Component& component);
    void List(Component& component);
    void Unlist(Component& component);
    void SettleLists();
    SceneObject* InstantiateTree(const SceneObject& original, std::optional<Vec3> position,
                                 std::optional<Quat> rotation, SceneObject* parent, CloneMap& map);
    SceneObject* CloneTree(const SceneObject& original, SceneObject* parent, CloneMap& map,
                           std::vector<std::pair<const Component*, Component*>>& pairs);
    void DestroyEverything();

    // First, so that it goes last: objects leave the world's hooks as they go.
    std::unique_ptr<WorldLocals> _locals;
    std::vector<std::unique_ptr<SceneObject>> _objects;
    std::vector<std::unique_ptr<SceneObject>> _templates;
    Clock _clock;
    std::unique_ptr<RandomSource> _random;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<AssetRegistry> _assets;
    std::vector<std::unique_ptr<WorldService>> _services;
    std::vector<Component*> _starting; // awake, not started yet; holes are null
    ComponentList _fixedUpdating;
    ComponentList _updating;
    ComponentList _lateUpdating;
    std::priority_queue<PendingDestroy, std::vector<PendingDestroy>, std::greater<>> _destroyQueue;
    std::vector<Component*> _doomedComponents;
    std::uint64_t _destroyOrder = 0;
    double _fixedAccumulator = 0.0;
    Hook<> _sampleInput;
    Hook<float> _physicsStep;
    Hook<float> _navigationStep;
    Hook<float, float> _animate;
    Hook<> _render;
};

template <class T>
T* World::Instantiate(const T& original, std::optional<Vec3> position, std::optional<Quat> rotation,
                      SceneObject* parent) {
    // By identity, not by position: components of unregistered types are left out of the copy.
    CloneMap map;
    InstantiateTree(original.gameObject(), position, rotation, parent, map);
    return dynamic_cast<T*>(map.Find(original.id()));
}

template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& object : _objects) {
        if (object->_destroying || !object->_live || (!includeInactive && !object->activeInHierarchy())) {
            continue;
        }
        for (const auto& component : object->components()) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
    }
    return found;
}

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : _objects) {
        if (object->_destroying || !object->_live || (!includeInactive && !object->activeInHierarchy())) {
            continue;
        }
        if (T* typed = object->template GetComponent<T>()) {
            return typed;
        }
    }
    return nullptr;
}

} // namespace engine
