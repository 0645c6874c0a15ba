/*
 * Gives each game state its listed name, with "Unknown" passed as the fallback.
 */
#include "game/core/GameState.h"

namespace game {

const char* ToString(GameState state) {
    return engine::EnumName(state, "Unknown");
}

} // namespace game
