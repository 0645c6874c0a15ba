#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelLoaderAsync.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Writes the name of the level being played (its template's name) into a label.
class LevelNameLabel : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<SceneObjectVariable> currentLevelObject;

    void ShowName();

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
