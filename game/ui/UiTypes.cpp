#include "game/ui/UiTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/ui/hud/LevelBarUI.h"
#include "game/ui/hud/PlayerInfoUI.h"

namespace game {

void RegisterUiTypes() {
    engine::TypeRegistry::Instance().Register<LevelBarUI>("LevelBarUI");
    engine::TypeRegistry::Instance().Register<PlayerInfoUI>("PlayerInfoUI");
}

} // namespace game
