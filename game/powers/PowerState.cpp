/*
 * Turns a power's progress state into its name for display.
 */
#include "game/powers/PowerState.h"

namespace game {

const char* ToString(PowerState state) {
    return engine::EnumName(state, "Unknown");
}

} // namespace game
