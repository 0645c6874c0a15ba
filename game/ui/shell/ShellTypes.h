#pragma once

namespace game {

void RegisterShellTypes();

} // namespace game
