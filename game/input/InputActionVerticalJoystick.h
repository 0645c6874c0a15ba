/*
 * Selects the vertical reading by handing the base class a pointer to the stick's member function,
 * called on each update.
 */
#pragma once

#include "game/input/JoystickAxisAction.h"

namespace game {

// Writes the on-screen stick's vertical value.
class InputActionVerticalJoystick : public JoystickAxisAction {
public:
    InputActionVerticalJoystick(engine::Ref<engine::SharedVariable<float>> floatToChange,
                                engine::Ref<engine::Joystick> valueToSet)
        : JoystickAxisAction(floatToChange, valueToSet, &engine::Joystick::Vertical) {}
};

} // namespace game
