#pragma once

#include "engine/assets/EventChannel.h"
#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/levels/LevelSet.h"

namespace engine {
class TypeBuilder;
}

namespace game {

using SceneObjectVariable = engine::SharedVariable<engine::Ref<engine::SceneObject>>;

// Answers each level request by replacing the level instance over a frame or two, then announces
// the new level. With `waitSignalBeforeLoad` a request only records the index and LoadAfterSignal
// (the covered moment of a fade, say) starts the load.
class LevelLoaderAsync : public engine::Component {
public:
    engine::Ref<LevelSet> levelSet;
    // Levels asked for past the set's end: the set's count plus the place in this list.
    engine::Ref<LevelSet> endlessLevels;
    engine::Ref<engine::EventChannel<>> onLevelLoaded;
    engine::Ref<SceneObjectVariable> currentLevelObject;
    bool waitSignalBeforeLoad = false;
    int levelToLoad = 0;

    void StartLoadingLevel(int levelIndex);
    void LoadAfterSignal();

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Routine LoadLevel(int levelIndex);
    // An index outside the set goes to the first level, with a warning.
    int IndexInsideSet(int levelIndex) const;
    const engine::SceneObject* LevelAt(int index) const;
};

} // namespace game
