/*
 * Forwards each bound Add or Remove to the shared list with the object it was given. The list is
 * looked up on every call, and a null one makes the call do nothing.
 */
#include "game/utility/SceneObjectListAdapter.h"

#include "engine/registry/TypeBuilder.h"

namespace game {

void SceneObjectListAdapter::Add(engine::Ref<engine::SceneObject> object) {
    if (auto* shared = list.get()) {
        shared->Add(object);
    }
}

void SceneObjectListAdapter::Remove(engine::Ref<engine::SceneObject> object) {
    if (auto* shared = list.get()) {
        shared->Remove(object);
    }
}

void SceneObjectListAdapter::Describe(engine::TypeBuilder& t) {
    t.Field("list", &SceneObjectListAdapter::list);
    t.Operation("Add", &SceneObjectListAdapter::Add);
    t.Operation("Remove", &SceneObjectListAdapter::Remove);
}

} // namespace game
