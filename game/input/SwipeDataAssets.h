#pragma once

#include "engine/assets/EventChannel.h"
#include "engine/assets/SharedList.h"
#include "engine/assets/SharedVariable.h"
#include "game/input/SwipeData.h"

namespace game {

// The shared-asset forms of a swipe record, for scenes that keep the last swipe or a history.
using SwipeDataVariable = engine::SharedVariable<SwipeData>;
using SwipeDataConstant = engine::SharedConstant<SwipeData>;
using SwipeDataList = engine::SharedList<SwipeData>;
using SwipeDataPairEvent = engine::EventChannel<engine::ValuePair<SwipeData>>;

} // namespace game
