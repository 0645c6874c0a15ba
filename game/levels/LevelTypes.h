#pragma once

namespace game {

void RegisterLevelTypes();

} // namespace game
