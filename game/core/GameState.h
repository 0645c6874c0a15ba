#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/assets/EventChannel.h"
#include "engine/assets/SharedVariable.h"
#include "engine/registry/FieldCodec.h"

namespace game {

enum class GameState : std::int32_t { InitialScreen = 0, Playing = 1, Paused = 2, GameOver = 3 };

const char* ToString(GameState state);

// New and previous state, as the state variable's history channel carries them.
using GameStatePair = engine::ValuePair<GameState>;

// Raised with the new state when the state variable changes.
class OnChangeGameStateEvent : public engine::EventChannel<GameState> {};

// The state variable's history channel. Nothing in the game listens to it.
class ChangeGameStatePairEvent : public engine::EventChannel<GameStatePair> {};

// The current game state.
class GameStateVariable : public engine::SharedVariable<GameState> {};

} // namespace game

template <> struct engine::EnumNames<game::GameState> {
    static constexpr std::pair<game::GameState, std::string_view> values[] = {
        {game::GameState::InitialScreen, "InitialScreen"},
        {game::GameState::Playing, "Playing"},
        {game::GameState::Paused, "Paused"},
        {game::GameState::GameOver, "GameOver"},
    };
};
