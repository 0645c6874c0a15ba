#pragma once

#include "engine/assets/SharedVariable.h"
#include "engine/core/Ref.h"
#include "engine/input/Joystick.h"
#include "game/input/IActionHandler.h"

namespace game {

// Writes the on-screen stick's vertical value (snapped when the stick snaps that axis).
class InputActionVerticalJoystick : public IActionHandler {
public:
    InputActionVerticalJoystick(engine::Ref<engine::SharedVariable<float>> floatToChange,
                                engine::Ref<engine::Joystick> valueToSet)
        : _floatToChange(floatToChange), _valueToSet(valueToSet) {}

    void Update() override;

private:
    engine::Ref<engine::SharedVariable<float>> _floatToChange;
    engine::Ref<engine::Joystick> _valueToSet;
};

} // namespace game
