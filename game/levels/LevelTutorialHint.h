#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/levels/LevelLoaderAsync.h"
#include "game/ui/shell/TutorialManager.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Shows the controls hint on the levels that teach them (their LevelTitle says so) until the
// player has dashed.
class LevelTutorialHint : public engine::Component {
public:
    engine::Ref<TutorialManager> tutorial;
    engine::Ref<SceneObjectVariable> currentLevelObject;

    void OnLevelLoaded();
    void OnPlayerDashed();

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
