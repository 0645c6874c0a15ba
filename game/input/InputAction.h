/*
 * Pairs an axis variable with a fixed value behind the IActionHandler interface, so whoever runs
 * the handler need not know where the value comes from.
 */
#pragma once

#include "engine/assets/SharedVariable.h"
#include "engine/core/Ref.h"
#include "game/input/IActionHandler.h"

namespace game {

// Writes a constant into an axis variable.
class InputAction : public IActionHandler {
public:
    InputAction(engine::Ref<engine::SharedVariable<float>> floatToChange, float valueToSet)
        : _floatToChange(floatToChange), _valueToSet(valueToSet) {}

    void Update() override;

protected:
    engine::Ref<engine::SharedVariable<float>> _floatToChange;
    float _valueToSet;
};

} // namespace game
