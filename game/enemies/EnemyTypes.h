#pragma once

namespace game {

void RegisterEnemyTypes();

} // namespace game
