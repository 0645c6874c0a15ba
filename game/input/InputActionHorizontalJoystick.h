/*
 * Selects the horizontal reading by handing the base class a pointer to the stick's member
 * function, which the base calls on each update.
 */
#pragma once

#include "game/input/JoystickAxisAction.h"

namespace game {

// Writes the on-screen stick's horizontal value.
class InputActionHorizontalJoystick : public JoystickAxisAction {
public:
    InputActionHorizontalJoystick(engine::Ref<engine::SharedVariable<float>> floatToChange,
                                  engine::Ref<engine::Joystick> valueToSet)
        : JoystickAxisAction(floatToChange, valueToSet, &engine::Joystick::Horizontal) {}
};

} // namespace game
