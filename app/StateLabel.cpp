/*
 * Picks the title's words by a fixed precedence: an ended level first, then an open pause menu,
 * then the game manager's state. Each check returns at once, so a later one decides only when
 * those before it did not apply.
 */
#include "app/StateLabel.h"

#include "game/core/GameState.h"
#include "game/flow/GameManager.h"
#include "game/ui/shell/PauseMangerBehaviour.h"

namespace app {

const char* StateLabel(engine::World& world, LevelOutcome::Outcome outcome) {
    if (outcome != LevelOutcome::Outcome::Playing) {
        return LevelOutcome::Describe(outcome);
    }
    const game::PauseMangerBehaviour* pause = world.FindObjectOfType<game::PauseMangerBehaviour>();
    // No menu, or one whose `isOpen` is unset, counts as closed.
    if (pause != nullptr && pause->isOpen && pause->isOpen->Value()) {
        return "Paused";
    }
    const game::GameManager* manager = game::GameManager::Instance();
    if (manager == nullptr) {
        return "no game manager";
    }
    switch (manager->CurrentState()) {
    case game::GameState::InitialScreen:
        return "Starting";
    case game::GameState::Paused:
        // The game state pauses only for a level-up's cards.
        return "Choosing a power";
    default:
        return game::ToString(manager->CurrentState());
    }
}

} // namespace app
