#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/SerializedDictionary.h"
#include "game/core/Timer.h"

namespace game {

// Timers by the name of their scene object.
class TimerDict : public SerializedDictionary<std::string, engine::Ref<Timer>> {};

} // namespace game
