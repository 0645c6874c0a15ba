#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "game/core/CoreTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/input/InputTypes.h"
#include "game/levels/LevelTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/powers/PowerTypes.h"
#include "game/ui/UiTypes.h"
#include "game/ui/shell/ShellTypes.h"
#include "game/utility/UtilityTypes.h"

namespace game {

void RegisterGameTypes() {
    // Once: a later call (a run started on a thread) finds the registries filled and changes nothing.
    static const bool registered = [] {
        engine::RegisterEngineTypes();
        RegisterCoreTypes();
        RegisterFlowTypes();
        RegisterEnemyTypes();
        RegisterPlayerTypes();
        RegisterInputTypes();
        RegisterPowerTypes();
        RegisterUiTypes();
        RegisterLevelTypes();
        RegisterShellTypes();
        RegisterUtilityTypes();
        return true;
    }();
    (void)registered;
}

} // namespace game
