#pragma once

#include <memory>
#include <string>

#include "engine/haptics/HapticsBackend.h"

namespace engine {

// The device that plays haptic patterns on this platform: the first rumble device SDL finds on the
// desktop, the page's vibration in the browser. Null (with the reason) where there is none, and the
// patterns go to the log.
std::unique_ptr<HapticsBackend> OpenHapticsDevice(std::string& error);

} // namespace engine
