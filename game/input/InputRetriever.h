#pragma once

#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Joystick.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Copies the on-screen stick's direction into a shared vector while the stick is pulled beyond a
// tenth of its range. A released stick leaves the last direction in place, so a reader at the
// release still sees where the stick was pulled.
class InputRetriever : public engine::Component {
public:
    engine::Ref<engine::Joystick> joystickTarget;
    engine::Ref<engine::SharedVariable<engine::Vec2>> direction;

    void Update() override;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
