#include "game/utility/UtilityTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "game/utility/LifecycleCallbacks.h"

namespace game {

void RegisterUtilityTypes() {
    engine::TypeRegistry::Instance().Register<LifecycleCallbacks>("LifecycleCallbacks");
}

} // namespace game
