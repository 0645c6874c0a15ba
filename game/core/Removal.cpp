/*
 * Traces a removal at once and then schedules the destruction, so with a delay the entry comes
 * before the object goes.
 */
#include "game/core/Removal.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace game {

void Remove(engine::SceneObject& object, const char* reason, float delay) {
    engine::Trace::Detail("removed", [&] {
        return nlohmann::json{{"object", object.name()}, {"reason", reason}, {"delay", delay}};
    });
    object.world().Destroy(&object, delay);
}

} // namespace game
