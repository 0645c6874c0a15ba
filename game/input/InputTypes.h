#pragma once

namespace game {

void RegisterInputTypes();

} // namespace game
