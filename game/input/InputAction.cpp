/*
 * Writes the handler's constant on each update, skipping a variable that is gone.
 */
#include "game/input/InputAction.h"

namespace game {

void InputAction::Update() {
    if (auto* variable = _floatToChange.get()) {
        variable->SetValue(_valueToSet);
    }
}

} // namespace game
