/*
 * Writes a prefix and the level variable's value into a label, and can empty it at the end of a
 * level. Both happen only on call; the label does not follow the variable.
 */
#include "game/ui/shell/UpdateLabelBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void UpdateLabelBehaviour::ShowLabel() {
    engine::Text* text = label.get();
    // A missing variable is logged and also shown in the label, so it can be noticed on screen.
    if (!levelPlaying) {
        engine::Log::Error("UpdateLabelBehaviour: connect the level-playing variable on \"" +
                           gameObject().name() + "\"");
        if (text != nullptr) {
            text->text = "Error:nullRef";
        }
        return;
    }
    if (text != nullptr) {
        // The space is added even when prependLabel is empty.
        text->text = prependLabel + " " + std::to_string(levelPlaying->Value());
    }
}

void UpdateLabelBehaviour::HideLabel() {
    if (isToHideAtLevelEnd && isToHideAtLevelEnd->Value() && label) {
        // Only the text is emptied; the object stays active, so ShowLabel can fill it again.
        label->text.clear();
    }
}

void UpdateLabelBehaviour::Describe(engine::TypeBuilder& t) {
    t.Field("prependLabel", &UpdateLabelBehaviour::prependLabel);
    t.Field("label", &UpdateLabelBehaviour::label);
    t.Field("isToHideAtLevelEnd", &UpdateLabelBehaviour::isToHideAtLevelEnd);
    t.Field("levelPlaying", &UpdateLabelBehaviour::levelPlaying);
    t.Operation("ShowLabel", &UpdateLabelBehaviour::ShowLabel);
    t.Operation("HideLabel", &UpdateLabelBehaviour::HideLabel);
}

} // namespace game
