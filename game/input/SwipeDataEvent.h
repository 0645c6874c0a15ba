#pragma once

#include "engine/assets/EventChannel.h"
#include "game/input/SwipeData.h"

namespace game {

// The channel a swipe detector raises with each record.
class SwipeDataEvent : public engine::EventChannel<SwipeData> {};

} // namespace game
