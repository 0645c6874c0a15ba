#pragma once

#include "engine/assets/SharedVariable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"
#include "game/input/IActionHandler.h"

namespace game {

// Writes one axis of the on-screen stick into a shared float every update (snapped when the stick
// snaps that axis). A stick that is gone gives no input rather than its last value.
class JoystickAxisAction : public IActionHandler {
public:
    using Axis = float (engine::Joystick::*)() const;

    JoystickAxisAction(engine::Ref<engine::SharedVariable<float>> floatToChange,
                       engine::Ref<engine::Joystick> valueToSet, Axis axis)
        : _floatToChange(floatToChange), _valueToSet(valueToSet), _axis(axis) {}

    void Update() override {
        auto* variable = _floatToChange.get();
        if (variable == nullptr) {
            return;
        }
        const engine::Joystick* joystick = _valueToSet.get();
        variable->SetValue(joystick != nullptr ? (joystick->*_axis)() : 0.0f);
    }

private:
    engine::Ref<engine::SharedVariable<float>> _floatToChange;
    engine::Ref<engine::Joystick> _valueToSet;
    Axis _axis;
};

} // namespace game
