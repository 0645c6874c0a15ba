/*
 * Drives the visibility of a list of objects from one flag. Toggle and SetState change the flag,
 * then Apply pushes it to the listed objects. Nothing here runs at start, so an authored state
 * takes effect at the first of those calls.
 */
#include "game/utility/ToggleHideUI.h"

#include "engine/core/SceneObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void ToggleHideUI::Toggle() {
    state = !state;
    Apply();
}

// The argument's name says the opposite of what it does; scenes bind it as true = shown.
void ToggleHideUI::SetState(bool isHidden) {
    state = isHidden;
    Apply();
}

// Sets the object and then each descendant's own flag, so showing also turns on children that had
// been switched off separately.
void ToggleHideUI::SetActiveBelow(engine::SceneObject& object, bool active) {
    object.SetActive(active);
    for (engine::Transform* child : object.transform().children()) {
        SetActiveBelow(child->gameObject(), active);
    }
}

void ToggleHideUI::Apply() {
    for (const engine::Ref<engine::SceneObject>& listed : images) {
        engine::SceneObject* object = listed.get();
        if (object == nullptr) {
            continue;
        }
        if (object != &gameObject()) {
            SetActiveBelow(*object, state);
            continue;
        }
        // Showing writes plain white here and opaque black on the label below, whatever tint they
        // had before.
        if (auto* image = object->GetComponent<engine::Image>()) {
            image->color =
                state ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
        }
        // One label is recoloured, the first found on this object or below it; true includes
        // inactive ones.
        if (auto* label = object->GetComponentInChildren<engine::Text>(true)) {
            label->color = engine::Color{0.0f, 0.0f, 0.0f, state ? 1.0f : 0.0f};
        }
    }
}

void ToggleHideUI::Describe(engine::TypeBuilder& t) {
    t.Field("images", &ToggleHideUI::images);
    t.Field("state", &ToggleHideUI::state);
    t.Operation("Toggle", &ToggleHideUI::Toggle);
    t.Operation("SetState", &ToggleHideUI::SetState);
}

} // namespace game
