/*
 * Copies a boolean's current state into a label as a text and a colour. Start does it once; after
 * that the label changes only through Show, which must therefore be called after the variable has
 * its new value.
 */
#include "game/ui/shell/SwitchStateLabel.h"

#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void SwitchStateLabel::Show() {
    const engine::SharedVariable<bool>* state = variable.get();
    engine::Text* text = label.get();
    // With either reference null the label keeps the text and colour it had.
    if (state == nullptr || text == nullptr) {
        return;
    }
    // Read once, so that text and colour come from the same state.
    const bool on = state->Value();
    text->text = on ? onText : offText;
    text->color = on ? onColor : offColor;
}

void SwitchStateLabel::Describe(engine::TypeBuilder& t) {
    t.Field("variable", &SwitchStateLabel::variable);
    t.Field("label", &SwitchStateLabel::label);
    t.Field("onText", &SwitchStateLabel::onText);
    t.Field("offText", &SwitchStateLabel::offText);
    t.Field("onColor", &SwitchStateLabel::onColor);
    t.Field("offColor", &SwitchStateLabel::offColor);
    t.Operation("Show", &SwitchStateLabel::Show);
    t.Validate(&SwitchStateLabel::Validate);
}

void SwitchStateLabel::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& state = static_cast<const SwitchStateLabel&>(self);
    engine::RequireAssigned(loader, state.variable.wasAssigned(), "variable");
    engine::RequireAssigned(loader, state.label.wasAssigned(), "label");
}

} // namespace game
