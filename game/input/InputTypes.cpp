/*
 * Adds the input components and swipe types to the engine's shared type registry, each under a
 * string equal to its class name.
 */
#include "game/input/InputTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/input/InputManager_PlayerMovementTest.h"
#include "game/input/InputRetriever.h"
#include "game/input/MovementDetector.h"
#include "game/input/SwipeDataAssets.h"
#include "game/input/SwipeDataEvent.h"
#include "game/input/SwipeDetector.h"

namespace game {

void RegisterInputTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // The string is independent of the C++ type, so renaming a class leaves its registered name
    // unchanged until the string is edited too.
    r.Register<MovementDetector>("MovementDetector");
    r.Register<InputRetriever>("InputRetriever");
    r.Register<InputManager_PlayerMovementTest>("InputManager_PlayerMovementTest");
    r.Register<SwipeDataEvent>("SwipeDataEvent");
    r.Register<SwipeDataVariable>("SwipeDataVariable");
    r.Register<SwipeDataConstant>("SwipeDataConstant");
    r.Register<SwipeDataList>("SwipeDataList");
    r.Register<SwipeDataPairEvent>("SwipeDataPairEvent");
    r.Register<SwipeDetector>("SwipeDetector");
}

} // namespace game
