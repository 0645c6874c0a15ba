/*
 * Shows or hides the tutorial each time a level is announced, and hides it again on a dash.
 * OnLevelLoaded reads currentLevelObject, so it must run after the loader has set it.
 */
#include "game/levels/LevelTutorialHint.h"

#include "engine/registry/TypeBuilder.h"
#include "game/levels/LevelTitle.h"

namespace game {

void LevelTutorialHint::OnLevelLoaded() {
    TutorialManager* manager = tutorial.get();
    if (manager == nullptr) {
        return;
    }
    const engine::SceneObject* level = currentLevelObject ? currentLevelObject->Value().get() : nullptr;
    const LevelTitle* title = level != nullptr ? level->GetComponent<LevelTitle>() : nullptr;
    if (title != nullptr && title->showsTutorial) {
        manager->Show();
    } else {
        // Also taken without a level or a LevelTitle, so a hint from the previous level does not
        // linger.
        manager->Hide();
    }
}

void LevelTutorialHint::OnPlayerDashed() {
    if (TutorialManager* manager = tutorial.get()) {
        manager->Hide();
    }
}

void LevelTutorialHint::Describe(engine::TypeBuilder& t) {
    t.Field("tutorial", &LevelTutorialHint::tutorial);
    t.Field("currentLevelObject", &LevelTutorialHint::currentLevelObject);
    t.Operation("OnLevelLoaded", &LevelTutorialHint::OnLevelLoaded);
    t.Operation("OnPlayerDashed", &LevelTutorialHint::OnPlayerDashed);
}

} // namespace game
