/*
 * Runs callbacks once per frame by giving each a scene object whose FrameHook calls back into the
 * updater. The list holds shared ownership and the hook only a weak pointer, so an updater taken
 * off the list dies unless a caller kept it. The static operations go through InitIfNeeded before
 * they touch the list, which empties it when the marker object is gone. An updater ends through
 * DestroySelf, whether its function returned true or it was stopped by name or by pointer.
 */
#include "game/core/FunctionUpdater.h"

#include <algorithm>

#include "engine/core/World.h"

namespace game {

void FunctionUpdater::InitIfNeeded() {
    if (initObject) {
        return;
    }
    updaterList.clear();
    // With no current world the marker stays unset, so the next operation comes through here
    // again.
    if (engine::World* world = engine::World::Current()) {
        initObject = world->CreateObject("FunctionUpdater_Global");
    }
}

std::shared_ptr<FunctionUpdater> FunctionUpdater::Create(UpdateFunc updateFunc,
                                                         const std::string& functionName, bool active,
                                                         bool stopAllWithSameName) {
    InitIfNeeded();
    // Done before the new updater joins the list, or it would be stopped along with its namesakes.
    if (stopAllWithSameName) {
        StopAllUpdatersWithName(functionName);
    }
    engine::World* world = engine::World::Current();
    // Callers get null when no world is current, and the function is dropped.
    if (world == nullptr) {
        return nullptr;
    }
    engine::SceneObject* host = world->CreateObject("FunctionUpdater Object " + functionName);
    auto* hook = host->AddComponent<FrameHook>();
    auto updater = std::make_shared<FunctionUpdater>(host, std::move(updateFunc), functionName, active);
    // The hook dies with its object; the updater it holds then lives on only in the list.
    hook->OnUpdate = [weak = std::weak_ptr<FunctionUpdater>(updater)] {
        if (std::shared_ptr<FunctionUpdater> self = weak.lock()) {
            self->Update();
        }
    };
    updaterList.push_back(updater);
    return updater;
}

std::shared_ptr<FunctionUpdater> FunctionUpdater::Create(UpdateFunc updateFunc,
                                                         const std::string& functionName, bool active) {
    return Create(std::move(updateFunc), functionName, active, false);
}

std::shared_ptr<FunctionUpdater> FunctionUpdater::Create(UpdateFunc updateFunc,
                                                         const std::string& functionName) {
    return Create(std::move(updateFunc), functionName, true, false);
}

std::shared_ptr<FunctionUpdater> FunctionUpdater::Create(UpdateFunc updateFunc) {
    return Create(std::move(updateFunc), "", true, false);
}

std::shared_ptr<FunctionUpdater> FunctionUpdater::Create(std::function<void()> action) {
    return Create(
        [action = std::move(action)] {
            action();
            return false;
        },
        "", true, false);
}

void FunctionUpdater::DestroyUpdater(const std::shared_ptr<FunctionUpdater>& updater) {
    InitIfNeeded();
    if (updater != nullptr) {
        updater->DestroySelf();
    }
}

void FunctionUpdater::StopUpdaterWithName(const std::string& functionName) {
    InitIfNeeded();
    for (const std::shared_ptr<FunctionUpdater>& updater : updaterList) {
        if (updater->_functionName == functionName) {
            // Keep it alive through its own removal from the list.
            std::shared_ptr<FunctionUpdater> found = updater;
            found->DestroySelf();
            // Only the first match in creation order is stopped. The loop must end here, because
            // the erase has invalidated its iterators.
            return;
        }
    }
}

void FunctionUpdater::StopAllUpdatersWithName(const std::string& functionName) {
    InitIfNeeded();
    for (std::size_t i = 0; i < updaterList.size();) {
        if (updaterList[i]->_functionName == functionName) {
            std::shared_ptr<FunctionUpdater> found = updaterList[i];
            found->DestroySelf(); // the list has shrunk: stay at i
        } else {
            ++i;
        }
    }
}

FunctionUpdater::FunctionUpdater(engine::SceneObject* hostObject, UpdateFunc updateFunc,
                                 std::string functionName, bool isActive)
    : _hostObject(hostObject), _functionName(std::move(functionName)), active(isActive),
      _updateFunc(std::move(updateFunc)) {}

void FunctionUpdater::DestroySelf() {
    _destroyed = true;
    // Keeps this object alive past the erase, which may drop the last other reference while
    // _hostObject is still to be read. shared_from_this needs an owning shared_ptr to exist
    // already, so this cannot run from the constructor.
    std::shared_ptr<FunctionUpdater> keep = shared_from_this();
    std::erase(updaterList.get(), keep);
    if (engine::SceneObject* host = _hostObject.get()) {
        host->world().Destroy(host);
    }
}

// The hook's locked pointer holds this object through the call, so the function may stop its own
// updater.
void FunctionUpdater::Update() {
    // A hook whose object goes only at the end of the frame must not call a stopped function.
    if (!_destroyed && active && _updateFunc && _updateFunc()) {
        DestroySelf();
    }
}

} // namespace game
