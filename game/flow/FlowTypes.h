#pragma once

namespace game {

void RegisterFlowTypes();

} // namespace game
