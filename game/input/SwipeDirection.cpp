/*
 * Turns a direction into its text through the name table declared beside the enum.
 */
#include "game/input/SwipeDirection.h"

namespace game {

const char* ToString(SwipeDirection direction) {
    return engine::EnumName(direction);
}

} // namespace game
