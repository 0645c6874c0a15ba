/*
 * Logs once that analytics are absent; the static flag silences the Awake of later instances.
 */
#include "game/services/VL_AnalyticsLoader.h"

#include "engine/core/Log.h"

namespace game {

void VL_AnalyticsLoader::Awake() {
    if (initialized) {
        return;
    }
    engine::Log::Info("VL_AnalyticsLoader: no analytics service in this build; nothing is sent");
    initialized = true;
}

} // namespace game
