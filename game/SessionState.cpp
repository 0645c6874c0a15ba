/*
 * Clears process-wide state: the engine's through its own reset calls, the game's static flags by
 * assigning them directly.
 */
#include "game/SessionState.h"

#include "engine/core/Application.h"
#include "engine/core/MemoryCollector.h"
#include "game/core/UtilClass.h"
#include "game/services/VL_AnalyticsLoader.h"

namespace game {

void ResetSessionState() {
    engine::Application::ResetSettings();
    engine::MemoryCollector::Reset();
    VL_AnalyticsLoader::initialized = false;
    UtilClass::pointerIsDown = false;
}

} // namespace game
