/*
 * Ends each power choice as it begins, for as long as an instance lives; `this` identifies the
 * handler for removal.
 */
#include "app/PowerChoiceStandIn.h"

#include "game/player/PlayerLevelSystem.h"

namespace app {

PowerChoiceStandIn::PowerChoiceStandIn() {
    game::PlayerLevelSystem::OnBeginChoosePower.Add(
        this, [] { game::PlayerLevelSystem::OnEndChoosePower.Raise(); });
}

PowerChoiceStandIn::~PowerChoiceStandIn() {
    game::PlayerLevelSystem::OnBeginChoosePower.Remove(this);
}

} // namespace app
