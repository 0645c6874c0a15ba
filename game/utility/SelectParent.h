#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Scene-editing aid: which object a click on this one should select. Nothing at run time.
class SelectParent : public engine::Component {
public:
    engine::Ref<engine::SceneObject> targetSelection;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
