#pragma once

#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Test rig for the axis values: moves its object by them.
class InputManager_PlayerMovementTest : public engine::Component {
public:
    engine::Ref<engine::SharedVariable<float>> horizontal;
    engine::Ref<engine::SharedVariable<float>> vertical;
    // Units per second.
    float speed = 0.0f;

    void Update() override;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
