#pragma once

#include "engine/assets/SharedList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Adds and removes objects of a shared list from scene wiring.
class SceneObjectListAdapter : public engine::Component {
public:
    engine::Ref<engine::SharedList<engine::Ref<engine::SceneObject>>> list;

    void Add(engine::Ref<engine::SceneObject> object);
    void Remove(engine::Ref<engine::SceneObject> object);

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
