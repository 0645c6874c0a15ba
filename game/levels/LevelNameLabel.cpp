/*
 * ShowName copies the title of the level in currentLevelObject into the label, so it has to be
 * called after the loader has published the new instance.
 */
#include "game/levels/LevelNameLabel.h"

#include "engine/registry/TypeBuilder.h"
#include "game/levels/LevelTitle.h"

namespace game {

void LevelNameLabel::ShowName() {
    engine::Text* text = label.get();
    if (text == nullptr) {
        return;
    }
    const engine::SceneObject* level = currentLevelObject ? currentLevelObject->Value().get() : nullptr;
    // With no level the label is emptied, so an old name does not stay on screen.
    text->text = level != nullptr ? LevelTitle::Of(*level) : "";
}

void LevelNameLabel::Describe(engine::TypeBuilder& t) {
    t.Field("label", &LevelNameLabel::label);
    t.Field("currentLevelObject", &LevelNameLabel::currentLevelObject);
    t.Operation("ShowName", &LevelNameLabel::ShowName);
}

} // namespace game
