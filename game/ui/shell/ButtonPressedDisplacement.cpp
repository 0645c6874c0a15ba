/*
 * Shifts a text rectangle by a fixed offset on press and puts it back on release. Start records
 * the resting position, and both Down and Up write positions computed from it, so repeated presses
 * do not add up. Start must therefore run before either of them.
 */
#include "game/ui/shell/ButtonPressedDisplacement.h"

#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

// The interface lays elements out from their anchored position (y up), not from the transform's
// local position, so that is what moves.
void ButtonPressedDisplacement::Start() {
    // Taken from this component's own object. Without a button there, Interactable is false and
    // Down and Up do nothing.
    button = GetComponent<engine::Button>();
    if (const engine::RectTransform* rect = textRect.get()) {
        pos = engine::Vec3(rect->anchoredPosition, 0.0f);
    }
}

void ButtonPressedDisplacement::Down() {
    if (engine::RectTransform* rect = textRect.get(); rect != nullptr && Interactable()) {
        // offsetY is subtracted because y points up: the default of 4 takes a text resting at y 10
        // to y 6.
        rect->anchoredPosition =
            engine::Vec2(pos.x + static_cast<float>(offsetX), pos.y - static_cast<float>(offsetY));
    }
}

void ButtonPressedDisplacement::Up() {
    if (engine::RectTransform* rect = textRect.get(); rect != nullptr && Interactable()) {
        rect->anchoredPosition = engine::Vec2(pos.x, pos.y);
    }
}

void ButtonPressedDisplacement::Describe(engine::TypeBuilder& t) {
    t.Field("offsetX", &ButtonPressedDisplacement::offsetX).Unit("canvas units");
    t.Field("offsetY", &ButtonPressedDisplacement::offsetY).Unit("canvas units");
    t.Field("textRect", &ButtonPressedDisplacement::textRect);
    t.Operation("Down", &ButtonPressedDisplacement::Down);
    t.Operation("Up", &ButtonPressedDisplacement::Up);
    t.Validate(&ButtonPressedDisplacement::Validate);
}

void ButtonPressedDisplacement::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& displacement = static_cast<const ButtonPressedDisplacement&>(self);
    engine::RequireAssigned(loader, displacement.textRect.wasAssigned(), "textRect");
}

} // namespace game
