/*
 * Start finds the image and button and draws the first picture; from then on Toggle changes the
 * variable and UpdateSprite redraws. Toggle does not redraw by itself, so UpdateSprite has to be
 * called after the flip for the picture to follow.
 */
#include "game/ui/shell/ToggleButtonBehaviour.h"

#include "engine/registry/TypeBuilder.h"

namespace game {

void ToggleButtonBehaviour::Start() {
    // An authored reference wins; the component lookup only fills a gap.
    if (!image) {
        image = GetComponent<engine::Image>();
    }
    if (!button) {
        button = GetComponent<engine::Button>();
    }
    // With no pressed sprite the button keeps its authored transition.
    if (engine::Button* b = button.get(); b != nullptr && !pressedSprite.empty()) {
        b->transition = engine::ButtonTransition::SpriteSwap;
        b->pressedSprite = pressedSprite;
    }
    // Comes after the image lookup, since UpdateSprite does nothing without an image.
    UpdateSprite();
}

void ToggleButtonBehaviour::Toggle() {
    if (engine::SharedVariable<bool>* variable = toggleVariable.get()) {
        variable->SetValue(!variable->Value());
    }
}

void ToggleButtonBehaviour::UpdateSprite() {
    if (toggleVariable && image) {
        image->sprite = toggleVariable->Value() ? onSprite : offSprite;
    }
}

void ToggleButtonBehaviour::Describe(engine::TypeBuilder& t) {
    t.Field("onSprite", &ToggleButtonBehaviour::onSprite);
    t.Field("offSprite", &ToggleButtonBehaviour::offSprite);
    t.Field("pressedSprite", &ToggleButtonBehaviour::pressedSprite);
    t.Field("toggleVariable", &ToggleButtonBehaviour::toggleVariable);
    t.Field("image", &ToggleButtonBehaviour::image);
    t.Field("button", &ToggleButtonBehaviour::button);
    t.Operation("Toggle", &ToggleButtonBehaviour::Toggle);
    t.Operation("UpdateSprite", &ToggleButtonBehaviour::UpdateSprite);
}

} // namespace game
