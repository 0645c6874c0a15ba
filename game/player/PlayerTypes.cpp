#include "game/player/PlayerTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/player/PlayerLevelSystem.h"

namespace game {

void RegisterPlayerTypes() {
    engine::TypeRegistry::Instance().Register<PlayerLevelSystem>("PlayerLevelSystem");
}

} // namespace game
