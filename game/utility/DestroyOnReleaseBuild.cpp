/*
 * Destroys its own object in Awake unless this is a development build.
 */
#include "game/utility/DestroyOnReleaseBuild.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace game {

void DestroyOnReleaseBuild::Awake() {
    if (!engine::Application::isDevelopmentBuild()) {
        gameObject().world().Destroy(&gameObject());
    }
}

} // namespace game
