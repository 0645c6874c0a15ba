#pragma once

#include "engine/assets/SharedList.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// The ordered level templates and the indexes skipped once every level was played.
using LevelSet = engine::SharedList<engine::Ref<engine::SceneObject>>;
using LevelIndexList = engine::SharedList<int>;

} // namespace game
