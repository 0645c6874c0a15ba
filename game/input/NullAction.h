#pragma once

#include "game/input/InputAction.h"

namespace game {

// The handler of an axis slot without an action: it writes its value (always built with 0), and
// under touch-down it never takes over from the every-frame handler.
class NullAction : public InputAction {
public:
    using InputAction::InputAction;
};

} // namespace game
