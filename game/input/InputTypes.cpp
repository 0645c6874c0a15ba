#include "game/input/InputTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/input/InputManager_PlayerMovementTest.h"
#include "game/input/InputRetriever.h"
#include "game/input/MovementDetector.h"

namespace game {

void RegisterInputTypes() {
    auto& r = engine::TypeRegistry::Instance();
    r.Register<MovementDetector>("MovementDetector");
    r.Register<InputRetriever>("InputRetriever");
    r.Register<InputManager_PlayerMovementTest>("InputManager_PlayerMovementTest");
}

} // namespace game
