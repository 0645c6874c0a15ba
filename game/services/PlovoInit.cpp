/*
 * Logs at Awake that publisher services are absent, and does nothing else.
 */
#include "game/services/PlovoInit.h"

#include "engine/core/Log.h"

namespace game {

void PlovoInit::Awake() {
    engine::Log::Info("PlovoInit: publisher services are not part of this build; nothing to set up");
}

} // namespace game
