/*
 * Chooses the text that stands for a level, which the label and the loader's trace share. A
 * missing component and an empty title are treated alike.
 */
#include "game/levels/LevelTitle.h"

#include "engine/core/SceneObject.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

std::string LevelTitle::Of(const engine::SceneObject& level) {
    const auto* title = level.GetComponent<LevelTitle>();
    return title != nullptr && !title->title.empty() ? title->title : level.name();
}

void LevelTitle::Describe(engine::TypeBuilder& t) {
    t.Field("title", &LevelTitle::title);
    t.Field("showsTutorial", &LevelTitle::showsTutorial);
}

} // namespace game
