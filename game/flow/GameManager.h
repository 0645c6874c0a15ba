#pragma once

#include "game/flow/BaseGameManager.h"

namespace game {

// The scene's game manager: the live instance, the state, and the two static hooks (the world's own),
// all of them kept by its game status.
class GameManager : public BaseGameManager {
public:
    static GameManager* Instance() { return static_cast<GameManager*>(_instance.get()); }

    // The game status's hooks, named here as the manager's own (a field and a method of the base
    // manager share their names).
    using GameStatus::OnGameplayStart;
    using GameStatus::OnGameStateChanged;

    GameState CurrentState() const override { return gameStateVariable->Value(); }

    void ChangeGameState(GameState state) override;
    // Bound by the scene to the level loader's announcement.
    void OnLevelLoaded();

    void Awake() override;
    void StartGameplay() override;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
