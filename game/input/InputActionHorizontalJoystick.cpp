#include "game/input/InputActionHorizontalJoystick.h"

namespace game {

void InputActionHorizontalJoystick::Update() {
    auto* variable = _floatToChange.get();
    if (variable == nullptr) {
        return;
    }
    // A stick that is gone gives no input rather than its last value.
    const engine::Joystick* joystick = _valueToSet.get();
    variable->SetValue(joystick != nullptr ? joystick->Horizontal() : 0.0f);
}

} // namespace game
