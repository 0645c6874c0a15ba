#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldRef.h"
#include "engine/core/WorldValue.h"

namespace game {

// Per-frame functions, each carried by a scene object of its own and removed once it reports that
// it has finished. The registry belongs to the scene: when its marker object is gone (never made,
// or destroyed with its scene) the next operation starts a new, empty list.
class FunctionUpdater : public std::enable_shared_from_this<FunctionUpdater> {
public:
    // Calls OnUpdate every frame while it is set.
    class FrameHook : public engine::Component {
    public:
        std::function<void()> OnUpdate;
        void Update() override {
            if (OnUpdate) {
                OnUpdate();
            }
        }
    };

    using UpdateFunc = std::function<bool()>;

    // All live updaters, in creation order.
    inline static engine::WorldValue<std::vector<std::shared_ptr<FunctionUpdater>>> updaterList;
    // Marker "FunctionUpdater_Global": while it exists, updaterList is current.
    inline static engine::WorldRef<engine::SceneObject> initObject;

    // Registers `updateFunc`, called every frame while active; returning true means finished.
    static std::shared_ptr<FunctionUpdater> Create(UpdateFunc updateFunc, const std::string& functionName,
                                                   bool active, bool stopAllWithSameName);
    static std::shared_ptr<FunctionUpdater> Create(UpdateFunc updateFunc, const std::string& functionName,
                                                   bool active);
    static std::shared_ptr<FunctionUpdater> Create(UpdateFunc updateFunc, const std::string& functionName);
    static std::shared_ptr<FunctionUpdater> Create(UpdateFunc updateFunc);
    // An action that never finishes.
    static std::shared_ptr<FunctionUpdater> Create(std::function<void()> action);

    static void DestroyUpdater(const std::shared_ptr<FunctionUpdater>& updater);
    static void StopUpdaterWithName(const std::string& functionName);
    static void StopAllUpdatersWithName(const std::string& functionName);

    FunctionUpdater(engine::SceneObject* hostObject, UpdateFunc updateFunc, std::string functionName,
                    bool isActive);

    void Pause() { active = false; }
    void Resume() { active = true; }
    // Leaves the list and destroys the host object if it still exists.
    void DestroySelf();

    engine::SceneObject* hostObject() const { return _hostObject.get(); }
    const std::string& functionName() const { return _functionName; }
    bool isActive() const { return active; }

private:
    static void InitIfNeeded();
    void Update();

    engine::Ref<engine::SceneObject> _hostObject;
    std::string _functionName;
    bool active = true;
    bool _destroyed = false;
    UpdateFunc _updateFunc;
};

} // namespace game
