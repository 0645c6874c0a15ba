/*
 * Owns a scene's objects and drives their lives: creation, enabling, per-frame callbacks, and
 * destruction. New components are awoken at once but queued for Start, and only started ones enter
 * the update lists that Step walks. Destroy queues ids, and the end of the frame tears the targets
 * down and then frees them, so pointers held during a frame's callbacks stay good. Scopes kept per
 * thread tell static helpers such as Time which world is running.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/RandomSource.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeCatalog.h"

namespace engine {

namespace {
// Every world alive on this thread, oldest first.
std::vector<World*>& liveWorlds() {
    thread_local std::vector<World*> worlds;
    return worlds;
}

// The worlds this thread is stepping, activating or tearing down, innermost last.
std::vector<World*>& scopes() {
    thread_local std::vector<World*> worlds;
    return worlds;
}

// A step due within float rounding of the accumulator runs now rather than a frame late.
constexpr double kStepTolerance = 1e-7;
// Destruction due within rounding of the clock happens in this frame.
constexpr double kDueTolerance = 1e-9;

// Calls `callback` on every component of `list`, in list order. The lists hold running components
// only; one that stops during the walk leaves a hole and is skipped.
template <class F> void ForEachListed(ComponentList& list, F&& callback) {
    // The count is taken before the walk, so a list that grows during a callback does not lengthen
    // it.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = list[i]) {
            callback(*c);
        }
    }
}
} // namespace

// Scopes nest: when a callback of one world steps another, the inner scope's end makes the outer
// world current again. They must therefore end in the reverse order of their start.
World::CurrentScope::CurrentScope(World& world) {
    scopes().push_back(&world);
}

World::CurrentScope::~CurrentScope() {
    scopes().pop_back();
}

World::World()
    : _locals(std::make_unique<WorldLocals>()), _random(std::make_unique<RandomSource>()),
      _routines(std::make_unique<RoutineScheduler>(_clock)), _assets(std::make_unique<AssetRegistry>()) {
    liveWorlds().push_back(this);
}

World::~World() {
    {
        // Destruction callbacks read this world's clock and services.
        CurrentScope scope(*this);
        // Runs while the world is still listed and in scope, and before the locals are cleared, so
        // that callbacks can still reach them.
        DestroyEverything();
        _locals->Clear();
    }
    std::erase(liveWorlds(), this);
}

World* World::Current() {
    // A world made while another steps does not take over the rest of that world's frame.
    if (!scopes().empty()) {
        return scopes().back();
    }
    // Outside any scope the newest world still alive counts as current.
    return liveWorlds().empty() ? nullptr : liveWorlds().back();
}

// With `live` false, EnableComponent refuses the object's components, so a tree can be built
// without callbacks running.
SceneObject* World::NewObject(std::string name, SceneObject* parent, bool isTemplate, bool live) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name), isTemplate);
    SceneObject* object = owned.get();
    object->_live = live;
    (isTemplate ? _templates : _objects).push_back(std::move(owned));
    if (parent != nullptr) {
        // Links the two directly instead of through SetParent: a new transform starts out stale
        // and has no children, so there is nothing to mark or to keep in place.
        object->_transform._parent = &parent->_transform;
        parent->_transform._children.push_back(&object->_transform);
        object->_activeInHierarchy = object->_activeSelf && parent->_activeInHierarchy;
    }
    return object;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    return NewObject(std::move(name), parent, false, true);
}

SceneObject* World::CreateTemplate(std::string name, SceneObject* parent) {
    return NewObject(std::move(name), parent, true, false);
}

// Nothing on a staged object runs until Activate is called on it or on an object above it.
SceneObject* World::CreateStaged(std::string name, SceneObject* parent) {
    return NewObject(std::move(name), parent, false, false);
}

// Wakes a staged tree, parents before children. Inactive objects are marked live as well, without
// running anything, so that they can be enabled once they become active. A repeated call is
// harmless, because each component remembers whether it has been awoken and enabled.
void World::Activate(SceneObject& root) {
    if (root._isTemplate) {
        return;
    }
    CurrentScope scope(*this);
    root._live = true;
    if (root._activeInHierarchy) {
        RunCreation(root);
    }
    // A copy, since callbacks may re-parent children during the walk.
    const std::vector<Transform*> children = root._transform.children();
    for (Transform* child : children) {
        Activate(child->gameObject());
    }
}

void World::AttachComponent(Component& component) {
    if (component._owner->_activeInHierarchy) {
        EnableComponent(component);
    }
}

// Brings a component as far as its state allows: Awake once in its life, then OnEnable, then the
// update lists if it has already started. It returns early while the object is staged, inactive or
// being destroyed.
void World::EnableComponent(Component& component) {
    SceneObject& owner = *component._owner;
    if (!owner._live || owner._destroying || component._doomed || !owner._activeInHierarchy) {
        return;
    }
    if (!component._awoken) {
        // Set before Awake, so that a nested call cannot awaken it twice. Queueing first also
        // keeps Start order: a component added inside this Awake starts after this one.
        component._awoken = true;
        _starting.push_back(&component);
        component.Awake();
    }
    // Awake may have disabled the component or deactivated its object.
    if (component._enabled && !component._enableCalled && owner._activeInHierarchy && !component._doomed) {
        component._enableCalled = true;
        component.OnEnable();
        // A component that has not started yet is listed by RunStarts instead, so no update comes
        // before Start. The flag is tested again because OnEnable may have disabled the component.
        if (component._started && component._enableCalled) {
            List(component);
        }
    }
}

void World::DisableComponent(Component& component) {
    Unlist(component);
    if (component._enableCalled) {
        // Cleared before the callback, so disabling again from within OnDisable does not call it a
        // second time.
        component._enableCalled = false;
        component.OnDisable();
    }
    // After OnDisable, so routines started there are stopped too.
    _routines->StopAll(component);
}

void World::RunCreation(SceneObject& object) {
    // Index loop: Awake may add components to its own object.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        EnableComponent(*object._components[i]);
    }
}

void World::RunDisable(SceneObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        DisableComponent(*object._components[i]);
    }
}

// Copies the structure only and records each original with its copy in `map` and `pairs`. Authored
// fields wait until the whole tree exists, because a field may refer to an object that is copied
// later.
SceneObject* World::CloneTree(const SceneObject& original, SceneObject* parent, CloneMap& map,
                              std::vector<std::pair<const Component*, Component*>>& pairs) {
    SceneObject* copy = NewObject(original.name(), parent, false, false);
    copy->_tag = original._tag;
    copy->_layer = original._layer;
    copy->_activeSelf = original._activeSelf;
    // NewObject worked this out while the copy still had the default active flag, so it is redone
    // with the original's.
    copy->_activeInHierarchy = original._activeSelf && (parent == nullptr || parent->_activeInHierarchy);
    copy->_transform._localPosition = original._transform._localPosition;
    copy->_transform._localRotation = original._transform._localRotation;
    copy->_transform._localScale = original._transform._localScale;
    map.Add(original, *copy);

    const TypeCatalog* catalog = TypeCatalog::Installed();
    for (const auto& component : original._components) {
        std::uint8_t callbacks = 0;
        std::unique_ptr<Component> made =
            catalog != nullptr ? catalog->NewComponentLike(*component, callbacks) : nullptr;
        if (made == nullptr) {
            Log::Error("Instantiate: a component of \"" + original.name() +
                       "\" has an unregistered type and is left out of the copy");
            continue;
        }
        Component* raw = made.get();
        // Written directly before attaching, so a component disabled in the original is never
        // enabled on the way.
        raw->_enabled = component->_enabled;
        copy->Attach(std::move(made), callbacks);
        map.Add(*component, *raw);
        pairs.emplace_back(component.get(), raw);
    }
    for (const Transform* child : original._transform.children()) {
        CloneTree(child->gameObject(), copy, map, pairs);
    }
    return copy;
}

SceneObject* World::Instantiate(const SceneObject& original, std::optional<Vec3> position,
                                std::optional<Quat> rotation, SceneObject* parent) {
    CloneMap map;
    return InstantiateTree(original, position, rotation, parent, map);
}

// Builds the copy, joins it to the parent, fills in the fields, places it and only then activates
// it, so Awake sees a complete tree in its final place. Without a given position or rotation the
// copy takes the original's world placement, even under a different parent.
SceneObject* World::InstantiateTree(const SceneObject& original, std::optional<Vec3> position,
                                    std::optional<Quat> rotation, SceneObject* parent, CloneMap& map) {
    std::vector<std::pair<const Component*, Component*>> pairs;
    const Vec3 worldPosition = position.value_or(original.transform().position());
    const Quat worldRotation = rotation.value_or(original.transform().rotation());
    // The copy joins its parent only once built: a parent inside the original tree would otherwise
    // be walked into while it is being copied.
    SceneObject* root = CloneTree(original, nullptr, map, pairs);
    if (parent != nullptr) {
        // The world placement is set below anyway, so only the local scale matters here: it is
        // kept, and the parent's scale applies on top of it.
        root->transform().SetParent(&parent->transform(), false);
    }

    // Every pair was made through the catalog, so it is installed.
    const TypeCatalog& catalog = *TypeCatalog::Installed();
    for (const auto& [source, copy] : pairs) {
        catalog.CopyFields(*source, *copy, map);
    }
    root->transform().setPosition(worldPosition);
    root->transform().setRotation(worldRotation);
    Activate(*root);
    return root;
}

// Assets go at once, everything else at the end of a frame. With a delay of 0.5 at time 2.0 the
// target is due at 2.5 and goes in the first frame whose clock gets there. A negative delay counts
// as 0.
void World::Destroy(Object* target, float delay) {
    if (target == nullptr) {
        return;
    }
    if (auto* asset = dynamic_cast<Asset*>(target)) {
        _assets->Remove(*asset);
        return;
    }
    if (auto* object = dynamic_cast<SceneObject*>(target); object != nullptr && object->_isTemplate) {
        return; // templates are content, not scene state
    }
    // Stores the id and not the pointer, since the target may be freed by other means before it is
    // due.
    _destroyQueue.push({_clock.time() + std::max(0.0f, delay), _destroyOrder++, target->id()});
}

// Runs one frame, and the order is a contract for game code: input, starts, fixed steps, updates,
// navigation, routines, animation, late updates, drawing, destruction. The clock moves first so
// that all of them read the new frame's time.
void World::Step(float unscaledSeconds) {
    CurrentScope scope(*this);
    _clock.BeginFrame(unscaledSeconds);
    _sampleInput.Raise();
    RunStarts();
    RunFixedSteps();
    ForEachListed(_updating, [](Component& c) { c.Update(); });
    _navigationStep.Raise(_clock.deltaTime());
    _routines->ResumeAll(_clock.deltaTime(), _clock.unscaledDeltaTime(), _clock.frameCount());
    _animate.Raise(_clock.deltaTime(), _clock.unscaledDeltaTime());
    ForEachListed(_lateUpdating, [](Component& c) { c.LateUpdate(); });
    _render.Raise();
    // After drawing, so an object destroyed during this frame still finishes it.
    FlushDestroyed();
    SettleLists();
}

void World::RunStarts() {
    // Components created by a Start are started in the same pass.
    for (std::size_t i = 0; i < _starting.size(); ++i) {
        Component* c = _starting[i];
        if (c == nullptr || !c->isActiveAndEnabled()) {
            continue;
        }
        // The entry and the flag change together before Start runs, which keeps Start from being
        // called twice and lets a re-enable inside Start list the component.
        _starting[i] = nullptr;
        c->_started = true;
        if (c->_callbacks & CallsStart) {
            c->Start();
        }
        // Start may have disabled it; OnEnable lists it later then.
        if (c->_enableCalled && !c->_doomed) {
            List(*c);
        }
    }
    std::erase(_starting, nullptr);
    // Started components take part in this frame's updates.
    SettleLists();
}

// Step reaches this between walks of the lists, not during one.
void World::SettleLists() {
    _fixedUpdating.Settle();
    _updating.Settle();
    _lateUpdating.Settle();
}

// Adds the component only to the lists of callbacks it has. The flag guards against double
// entries, since both EnableComponent and RunStarts may get here for the same start.
void World::List(Component& component) {
    if (component._listed) {
        return;
    }
    component._listed = true;
    if (component._callbacks & CallsFixedUpdate) {
        _fixedUpdating.Add(component);
    }
    if (component._callbacks & CallsUpdate) {
        _updating.Add(component);
    }
    if (component._callbacks & CallsLateUpdate) {
        _lateUpdating.Add(component);
    }
}

// Turns scaled frame time into whole fixed steps and carries the rest over. With a step of 0.02, a
// frame of 0.05 runs two steps and leaves 0.01; another 0.05 makes 0.06 and runs three.
void World::RunFixedSteps() {
    const double step = _clock.fixedDeltaTime();
    _fixedAccumulator += _clock.deltaTime();
    // One frame's fixed steps cover at most the longest frame (and the step left over before it):
    // a large time scale drops simulated time instead of running thousands of steps in one frame.
    const double budget = static_cast<double>(_clock.maximumDeltaTime()) + step;
    // With a maximum of 0.1 and a step of 0.02 the budget is 0.12: an accumulator of 1.0 drops
    // 0.88 seconds and runs six steps.
    if (_fixedAccumulator > budget) {
        if (Trace::Enabled()) {
            Trace::Emit("fixedTimeDropped", {{"seconds", _fixedAccumulator - budget}});
        }
        _fixedAccumulator = budget;
    }
    // `step` was read once above, so a new fixed step set by a callback applies from the next
    // frame. The tolerance can leave the accumulator slightly below zero, which the next frame
    // makes up.
    while (_fixedAccumulator + kStepTolerance >= step) {
        _fixedAccumulator -= step;
        _clock.SetInFixedStep(true);
        ForEachListed(_fixedUpdating, [](Component& c) { c.FixedUpdate(); });
        _physicsStep.Raise(static_cast<float>(step));
        _clock.SetInFixedStep(false);
    }
}

void World::Unlist(Component& component) {
    if (!component._listed) {
        return;
    }
    component._listed = false;
    _fixedUpdating.Remove(component);
    _updating.Remove(component);
    _lateUpdating.Remove(component);
}

// Ends a component without freeing it. Callbacks are paired: OnDisable runs only after an
// OnEnable, OnDestroy only after an Awake. The doomed flag goes up first, so nothing can enable it
// again from inside them.
void World::TearDownComponent(Component& component) {
    if (component._doomed) {
        return;
    }
    component._doomed = true;
    if (component._enableCalled) {
        component._enableCalled = false;
        component.OnDisable();
    }
    if (component._awoken) {
        component.OnDestroy();
    }
    _routines->StopAll(component);
    Unlist(component);
    if (!component._started) {
        // Only unstarted components can still be queued. The entry is nulled so that no pointer to
        // a freed component stays behind, and RunStarts later removes the hole.
        std::replace(_starting.begin(), _starting.end(), &component, static_cast<Component*>(nullptr));
    }
}

// Runs the callbacks of a whole subtree, parent first, and gathers its objects in `doomed`. Memory
// is released by the callers once all callbacks are done.
void World::TearDownObject(SceneObject& object, std::vector<SceneObject*>& doomed) {
    if (object._destroying) {
        return;
    }
    object._destroying = true;
    doomed.push_back(&object);
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        TearDownComponent(*object._components[i]);
    }
    const std::vector<Transform*> children = object._transform.children();
    for (Transform* child : children) {
        TearDownObject(child->gameObject(), doomed);
    }
}

// Works in two phases: first all callbacks of due targets, then unlinking and freeing. Callbacks
// can thus still reach other objects that go in the same flush.
void World::FlushDestroyed() {
    const double now = _clock.time() + kDueTolerance;
    std::vector<SceneObject*> doomed;
    // The queue is read anew each time, so a Destroy without delay made inside OnDestroy is
    // handled in this same flush.
    while (!_destroyQueue.empty() && _destroyQueue.top().due <= now) {
        const PendingDestroy entry = _destroyQueue.top();
        _destroyQueue.pop();
        // A target that is already gone gives null here, both casts fail and the entry is dropped.
        Object* target = ObjectTable::Find(entry.target);
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            TearDownObject(*object, doomed);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            if (!component->_doomed) {
                TearDownComponent(*component);
                _doomedComponents.push_back(component);
            }
        }
    }
    for (Component* component : _doomedComponents) {
        SceneObject& owner = *component->_owner;
        // A component whose object is going too is freed along with that object.
        if (!owner._destroying) {
            std::erase_if(owner._components, [&](const auto& c) { return c.get() == component; });
        }
    }
    _doomedComponents.clear();
    if (doomed.empty()) {
        return;
    }
    // One pass per surviving parent: thousands of timers share one parent object.
    std::vector<Transform*> parents;
    for (SceneObject* object : doomed) {
        Transform* parent = object->_transform._parent;
        // Only the top of each destroyed tree can pass this test; objects below it have a parent
        // that is going as well.
        if (parent != nullptr && !parent->gameObject()._destroying) {
            parents.push_back(parent);
        }
    }
    // Sorting brings equal pointers together, which std::unique needs to drop the repeats.
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Transform* parent : parents) {
        std::erase_if(parent->_children,
                      [](const Transform* child) { return child->gameObject()._destroying; });
    }
    // Last, because the steps above still read the doomed objects and their parents.
    std::erase_if(_objects, [](const std::unique_ptr<SceneObject>& o) { return o->_destroying; });
}

void World::DestroyEverything() {
    // Destruction callbacks may create objects; a few rounds settle it.
    for (int round = 0; round < 8 && !_objects.empty(); ++round) {
        std::vector<SceneObject*> doomed;
        // Index loop: OnDestroy may create objects, which grows the list.
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            SceneObject& object = *_objects[i];
            // Children are reached through their roots, which keeps the parent-first order of
            // callbacks.
            if (object._transform._parent == nullptr) {
                TearDownObject(object, doomed);
            }
        }
        _doomedComponents.clear();
        std::erase_if(_objects, [](const std::unique_ptr<SceneObject>& o) { return o->_destroying; });
    }
    // Frees whatever is left if callbacks kept creating objects through all eight rounds. Services
    // follow only now, since objects may use them while being destroyed.
    _objects.clear();
    _templates.clear();
    // Last made first: a later service may lean on an earlier one.
    while (!_services.empty()) {
        _services.pop_back();
    }
    _assets->Clear();
    _routines->Clear();
    while (!_destroyQueue.empty()) {
        _destroyQueue.pop();
    }
}

// Matches the first name against root objects and leaves the rest of the path to Transform::Find.
// For "Level/Door" each root named "Level" is tried until one has a child "Door". Inactive and
// staged objects are found too.
SceneObject* World::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const auto& object : _objects) {
        if (object->_transform._parent != nullptr || object->_destroying || object->name() != head) {
            continue;
        }
        if (slash == std::string::npos) {
            return object.get();
        }
        if (Transform* found = object->_transform.Find(path.substr(slash + 1))) {
            return &found->gameObject();
        }
    }
    return nullptr;
}

// Looks at root templates only; parts inside a template are not found by name.
SceneObject* World::FindTemplate(const std::string& name) const {
    for (const auto& object : _templates) {
        if (object->_transform._parent == nullptr && object->name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

// Returns the oldest match, as objects are kept in creation order. Staged and inactive objects do
// not count, unlike in Find.
SceneObject* World::FindWithTag(const std::string& tag) const {
    for (const auto& object : _objects) {
        if (object->_live && !object->_destroying && object->_activeInHierarchy && object->_tag == tag) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<SceneObject*> found;
    for (const auto& object : _objects) {
        if (object->_live && !object->_destroying && object->_activeInHierarchy && object->_tag == tag) {
            found.push_back(object.get());
        }
    }
    return found;
}

// Includes inactive and staged roots, but not those whose destruction has begun.
std::vector<SceneObject*> World::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : _objects) {
        if (object->_transform._parent == nullptr && !object->_destroying) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

} // namespace engine
