#pragma once

#include "engine/core/Component.h"
#include "engine/core/WorldHook.h"
#include "engine/core/WorldRef.h"
#include "game/core/GameState.h"

namespace game {

// The game as everything below the flow of a level sees it: the live game manager's state, whether
// the game is being played, the two hooks the manager raises, and the two requests gameplay makes
// of it. The game manager is one, so all of this also reads as its own.
class GameStatus : public engine::Component {
public:
    // Fired by ChangeGameState after the state has changed.
    inline static engine::WorldHook<GameState> OnGameStateChanged;
    // Fired by StartGameplay after the start-of-gameplay channel.
    inline static engine::WorldHook<> OnGameplayStart;

    // The live game manager, or none.
    static GameStatus* Current() { return _instance.get(); }
    // True while a game manager is live and the game is being played.
    static bool IsPlaying() {
        const GameStatus* current = Current();
        return current != nullptr && current->CurrentState() == GameState::Playing;
    }

    virtual GameState CurrentState() const = 0;
    virtual void ChangeGameState(GameState state) = 0;
    virtual void LevelFail() = 0;

protected:
    inline static engine::WorldRef<GameStatus> _instance;
};

} // namespace game
