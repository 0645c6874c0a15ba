#pragma once

namespace engine {

// Registers the channels, shared variables, constants and lists under their content names.
void RegisterAssetTypes();

} // namespace engine
