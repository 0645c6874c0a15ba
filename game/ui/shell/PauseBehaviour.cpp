/*
 * Maps one bool onto the engine's global time scale: true sets 0, false sets 1, whatever the scale
 * was.
 */
#include "game/ui/shell/PauseBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void PauseBehaviour::SetPauseState(bool isPaused) {
    engine::Time::setTimeScale(isPaused ? 0.0f : 1.0f);
}

void PauseBehaviour::Describe(engine::TypeBuilder& t) {
    t.Operation("SetPauseState", &PauseBehaviour::SetPauseState);
}

} // namespace game
