#include "game/levels/LevelTitle.h"

#include "engine/registry/TypeBuilder.h"

namespace game {

void LevelTitle::Describe(engine::TypeBuilder& t) {
    t.Field("title", &LevelTitle::title);
    t.Field("showsTutorial", &LevelTitle::showsTutorial);
}

} // namespace game
