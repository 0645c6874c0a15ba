#pragma once

#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldHook.h"
#include "engine/core/WorldRef.h"
#include "game/flow/BaseGameManager.h"

namespace game {

// The scene's game manager: the live instance, the state, and the two static hooks (the world's own).
class GameManager : public BaseGameManager {
public:
    static GameManager* Instance() { return _instance.get(); }

    // Fired by ChangeGameState after the state has changed.
    inline static engine::WorldHook<GameState> OnGameStateChanged;
    // Fired by StartGameplay after the start-of-gameplay channel.
    inline static engine::WorldHook<> OnGameplayStart;

    GameState CurrentState() const { return gameStateVariable->Value(); }
    // True while a game manager is live and the game is being played.
    static bool IsPlaying() {
        const GameManager* manager = Instance();
        return manager != nullptr && manager->CurrentState() == GameState::Playing;
    }

    void ChangeGameState(GameState state);
    // Bound by the scene to the level loader's announcement.
    void OnLevelLoaded();

    void Awake() override;
    void StartGameplay() override;

    static void Describe(engine::TypeBuilder& t);

private:
    inline static engine::WorldRef<GameManager> _instance;
};

} // namespace game
