#pragma once

namespace game {

void RegisterPowerTypes();

} // namespace game
