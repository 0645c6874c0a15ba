/*
 * Gives each game state a fixed text name, which BaseGameManager writes into its state trace.
 */
#include "game/flow/GameState.h"

namespace game {

const char* ToString(GameState state) {
    switch (state) {
    case GameState::InitialScreen:
        return "InitialScreen";
    case GameState::Playing:
        return "Playing";
    case GameState::Paused:
        return "Paused";
    case GameState::GameOver:
        return "GameOver";
    }
    // Reached by a value that matches none of the cases.
    return "Unknown";
}

} // namespace game
