#pragma once

#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Publishes its object through a shared variable whenever it is enabled (the current target, the
// active camera), so that others can find it without a path.
class SceneObjectVariableSetter : public engine::Component {
public:
    engine::Ref<engine::SharedVariable<engine::Ref<engine::SceneObject>>> variable;

    void OnEnable() override;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
