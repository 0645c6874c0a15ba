#pragma once

#include "engine/assets/EventChannel.h"
#include "engine/core/Ref.h"
#include "game/core/GameState.h"
#include "game/core/GameStatus.h"

namespace engine {
class TypeBuilder;
class FieldLoader;
class Object;
} // namespace engine

namespace game {

// Where an attempt at a level begins and ends: writes the game state and announces the start of
// gameplay, a won, failed or retried level, and the two progression tracking notices.
class BaseGameManager : public GameStatus {
public:
    engine::Ref<engine::EventChannel<>> OnGameplayStart;
    engine::Ref<engine::EventChannel<>> OnLevelWin;
    engine::Ref<engine::EventChannel<>> OnLevelFail;
    engine::Ref<engine::EventChannel<>> OnLevelRetry;
    // Held for the scene; the level loader serves these requests.
    engine::Ref<engine::EventChannel<>> RequestNextLevel;
    engine::Ref<engine::EventChannel<>> RequestReloadLevel;
    engine::Ref<engine::EventChannel<>> TrackLevelProgressionFail;
    engine::Ref<engine::EventChannel<>> TrackLevelProgressionStarted;
    engine::Ref<OnChangeGameStateEvent> onChangeGameStateEvent;
    engine::Ref<GameStateVariable> gameStateVariable;
    bool isFailProgressionTracked = false;
    bool shouldShowLosePanel = false;

    void Awake() override;
    void OnDestroy() override;

    virtual void StartGameplay();
    virtual void LevelWin();
    void LevelFail() override;
    virtual void LevelRetry();
    virtual void OnFailEventRaised();
    virtual void OnRetryEventRaised();

    static void Describe(engine::TypeBuilder& t);

protected:
    void OnGameStateChanged(GameState state);
    // Every write of the state goes through here.
    void SetState(GameState state);

private:
    void TrackFailProgression();
    static void TraceOutcome(const char* event);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);
};

} // namespace game
