#include "game/ui/shell/ButtonPressedDisplacement.h"

#include "engine/core/Transform.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void ButtonPressedDisplacement::Start() {
    button = GetComponent<engine::Button>();
    if (textRect) {
        pos = textRect->transform().localPosition();
    }
}

void ButtonPressedDisplacement::Down() {
    if (Interactable() && textRect) {
        textRect->transform().setLocalPosition(
            engine::Vec3(pos.x + static_cast<float>(offsetX), pos.y - static_cast<float>(offsetY), pos.z));
    }
}

void ButtonPressedDisplacement::Up() {
    if (Interactable() && textRect) {
        textRect->transform().setLocalPosition(pos);
    }
}

void ButtonPressedDisplacement::Describe(engine::TypeBuilder& t) {
    t.Field("offsetX", &ButtonPressedDisplacement::offsetX);
    t.Field("offsetY", &ButtonPressedDisplacement::offsetY);
    t.Field("textRect", &ButtonPressedDisplacement::textRect);
    t.Operation("Down", &ButtonPressedDisplacement::Down);
    t.Operation("Up", &ButtonPressedDisplacement::Up);
}

} // namespace game
