/*
 * Turns the start and the end of a level attempt into a state write, then a trace entry, then an
 * event raise. State writes go through SetState into the shared state variable, and the manager
 * listens on that variable's change channel, so a change to Playing comes back through
 * OnGameStateChanged and raises the started notice. The fail notice is held to one per attempt by
 * a flag that StartGameplay clears. Validate demands the references that are used without a null
 * test; the four announcement channels may stay unassigned.
 */
#include "game/flow/BaseGameManager.h"

#include "engine/core/Application.h"
#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "game/flow/RunKeeper.h"

namespace game {

namespace {
// Skips an empty reference, which is why the channels raised through here are not among those
// Validate requires.
void RaiseIfAssigned(const engine::Ref<engine::EventChannel<>>& channel) {
    if (engine::EventChannel<>* c = channel.get()) {
        c->Raise();
    }
}
} // namespace

void BaseGameManager::Awake() {
    engine::Application::setTargetFrameRate(60);
    onChangeGameStateEvent->Register(this, &BaseGameManager::OnGameStateChanged);
}

void BaseGameManager::OnDestroy() {
    // Undoes the registration from Awake with the same object and method, so the channel does not
    // keep a callback into a destroyed manager.
    if (OnChangeGameStateEvent* channel = onChangeGameStateEvent.get()) {
        channel->Unregister(this, &BaseGameManager::OnGameStateChanged);
    }
}

void BaseGameManager::SetState(GameState state) {
    // Traced before the change channel runs, so the trace shows the change before its effects.
    if (gameStateVariable->Value() != state && engine::Trace::Enabled()) {
        engine::Trace::Emit("state", {{"state", ToString(state)}});
    }
    // A repeated state is still written, only not traced: a fail that turns into a retry writes
    // GameOver twice and traces it once.
    gameStateVariable->SetValue(state);
}

void BaseGameManager::TraceOutcome(const char* event) {
    if (!engine::Trace::Enabled()) {
        return;
    }
    // The level's figures, when a run keeper counts them.
    const RunKeeper* run = RunKeeper::Instance();
    // With no run keeper the event is still emitted, with an empty JSON object as its fields.
    engine::Trace::Emit(event, run != nullptr ? run->OutcomeFields() : nlohmann::json::object());
}

void BaseGameManager::StartGameplay() {
    // Cleared before the state write and the raise, so a fail set off by a listener of either one
    // counts toward the new attempt.
    isFailProgressionTracked = false;
    SetState(GameState::InitialScreen);
    RaiseIfAssigned(OnGameplayStart);
}

void BaseGameManager::LevelWin() {
    SetState(GameState::GameOver);
    TraceOutcome("levelWin");
    RaiseIfAssigned(OnLevelWin);
}

void BaseGameManager::LevelFail() {
    SetState(GameState::GameOver);
    // With the lose panel off, a fail becomes a retry: the trace shows levelRetry in place of
    // levelFail, and OnLevelRetry is raised in place of OnLevelFail.
    if (!shouldShowLosePanel) {
        LevelRetry();
        return;
    }
    TraceOutcome("levelFail");
    RaiseIfAssigned(OnLevelFail);
}

void BaseGameManager::LevelRetry() {
    SetState(GameState::GameOver);
    TraceOutcome("levelRetry");
    RaiseIfAssigned(OnLevelRetry);
}

void BaseGameManager::OnFailEventRaised() {
    TrackFailProgression();
}

void BaseGameManager::OnRetryEventRaised() {
    TrackFailProgression();
}

void BaseGameManager::TrackFailProgression() {
    // The fail and the retry handlers both end here, so a fail followed by a retry in the same
    // attempt raises the channel once.
    if (isFailProgressionTracked) {
        return;
    }
    TrackLevelProgressionFail->Raise();
    isFailProgressionTracked = true;
}

void BaseGameManager::OnGameStateChanged(GameState state) {
    if (state == GameState::Playing) {
        TrackLevelProgressionStarted->Raise();
    }
}

void BaseGameManager::Describe(engine::TypeBuilder& t) {
    t.Field("OnGameplayStart", &BaseGameManager::OnGameplayStart);
    t.Field("OnLevelWin", &BaseGameManager::OnLevelWin);
    t.Field("OnLevelFail", &BaseGameManager::OnLevelFail);
    t.Field("OnLevelRetry", &BaseGameManager::OnLevelRetry);
    t.Field("RequestNextLevel", &BaseGameManager::RequestNextLevel);
    t.Field("RequestReloadLevel", &BaseGameManager::RequestReloadLevel);
    t.Field("TrackLevelProgressionFail", &BaseGameManager::TrackLevelProgressionFail);
    t.Field("TrackLevelProgressionStarted", &BaseGameManager::TrackLevelProgressionStarted);
    t.Field("onChangeGameStateEvent", &BaseGameManager::onChangeGameStateEvent);
    t.Field("gameStateVariable", &BaseGameManager::gameStateVariable);
    t.Field("shouldShowLosePanel", &BaseGameManager::shouldShowLosePanel);
    t.Operation("StartGameplay", &BaseGameManager::StartGameplay);
    t.Operation("LevelWin", &BaseGameManager::LevelWin);
    t.Operation("LevelFail", &BaseGameManager::LevelFail);
    t.Operation("LevelRetry", &BaseGameManager::LevelRetry);
    t.Operation("OnFailEventRaised", &BaseGameManager::OnFailEventRaised);
    t.Operation("OnRetryEventRaised", &BaseGameManager::OnRetryEventRaised);
    t.Validate(&BaseGameManager::Validate);
}

// The manager has no fallback for these, so a scene without them is refused at load.
void BaseGameManager::Validate(engine::Object& self, engine::FieldLoader& loader) {
    auto& manager = static_cast<BaseGameManager&>(self);
    const auto require = [&](bool assigned, const char* field) {
        if (!assigned) {
            engine::FieldPath path(loader, field);
            loader.Fail("must be assigned");
        }
    };
    require(manager.gameStateVariable.get() != nullptr, "gameStateVariable");
    require(manager.onChangeGameStateEvent.get() != nullptr, "onChangeGameStateEvent");
    require(manager.TrackLevelProgressionStarted.get() != nullptr, "TrackLevelProgressionStarted");
    require(manager.TrackLevelProgressionFail.get() != nullptr, "TrackLevelProgressionFail");
    const GameStateVariable* variable = manager.gameStateVariable.get();
    const OnChangeGameStateEvent* channel = manager.onChangeGameStateEvent.get();
    // The state is written through one asset and heard through the other, so they must belong
    // together; otherwise a change to Playing would not reach OnGameStateChanged. The null tests
    // keep a missing reference, handled above, from being followed here.
    if (variable != nullptr && channel != nullptr && variable->changeChannel.get() != channel) {
        engine::FieldPath path(loader, "onChangeGameStateEvent");
        loader.Fail("must be the change channel of \"" + variable->name() + "\"");
    }
}

} // namespace game
