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
    const LevelTitle* title = level != nullptr ? level->GetComponent<LevelTitle>() : nullptr;
    text->text = title != nullptr && !title->title.empty() ? title->title
                 : level != nullptr                        ? level->name()
                                                           : "";
}

void LevelNameLabel::Describe(engine::TypeBuilder& t) {
    t.Field("label", &LevelNameLabel::label);
    t.Field("currentLevelObject", &LevelNameLabel::currentLevelObject);
    t.Operation("ShowName", &LevelNameLabel::ShowName);
}

} // namespace game
