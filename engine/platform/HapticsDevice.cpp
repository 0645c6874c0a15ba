/*
 * Chooses the haptics backend at compile time, so each build names just one; Create's result
 * passes through unchanged.
 */
#include "engine/platform/HapticsDevice.h"

#if defined(__EMSCRIPTEN__)
#include "engine/platform/browser/BrowserHaptics.h"
#else
#include "engine/haptics/SdlHaptics.h"
#endif

namespace engine {

std::unique_ptr<HapticsBackend> OpenHapticsDevice(std::string& error) {
#if defined(__EMSCRIPTEN__)
    return BrowserHaptics::Create(error);
#else
    return SdlHaptics::Create(error);
#endif
}

} // namespace engine
