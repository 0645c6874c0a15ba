/*
 * Turns presses and taps into the button's authored operations and its visible look. Presses enter
 * through SetPressed and taps through Click, and both run their operation lists through InvokeAll.
 * ApplyLook works the look out afresh from the interactable flags and `_pressed`, on enabling, on
 * a press call and once a frame, and keeps the result in `_shown` so that ShowSprite can tell when
 * it changes.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiPointer.h"

namespace engine {

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::Of(gameObject()).interactable;
}

void Button::Click() {
    if (!IsInteractable()) {
        return;
    }
    if (Trace::Enabled()) {
        Trace::Emit("tap", {{"button", gameObject().name()}});
    }
    InvokeAll(onClick);
    _clicked.Raise();
}

void Button::InvokeAll(const std::vector<OperationBinding>& calls) {
    // Copied: an operation may destroy this button (a card that ends its own offer).
    const std::vector<OperationBinding> copy = calls;
    for (const OperationBinding& call : copy) {
        call.Invoke();
    }
}

void Button::SetPressed(bool pressed) {
    const bool changed = pressed != _pressed;
    _pressed = pressed;
    // The look is refreshed even when nothing changed, but the operations below run just on a real
    // change, so a repeated call with the same value does not fire them twice.
    ApplyLook();
    if (!changed) {
        return;
    }
    Trace::Detail("buttonPress", [&] {
        return nlohmann::json{{"button", gameObject().name()}, {"down", pressed}};
    });
    InvokeAll(pressed ? onPointerDown : onPointerUp);
}

void Button::Awake() {
    // Made with the first button, so taps are sorted from the first frame on.
    gameObject().world().GetService<UiPointer>();
}

void Button::OnEnable() {
    ApplyLook();
}

void Button::OnDisable() {
    // A panel hidden under a held finger still lets its button come back up.
    SetPressed(false);
}

void Button::LateUpdate() {
    // Interactable flags change without telling anyone; the look follows them once a frame.
    ApplyLook();
}

Image* Button::Graphic() const {
    if (Image* image = targetGraphic.get()) {
        return image;
    }
    return gameObject().GetComponent<Image>();
}

void Button::ApplyLook() {
    Image* image = Graphic();
    if (image == nullptr) {
        return;
    }
    // Disabled wins over pressed: a button switched off under a held finger looks disabled, yet
    // `_pressed` stays true and the pressed look returns if it is switched on again.
    const Look look = !IsInteractable() ? Look::Disabled
                                        : (_pressed && isActiveAndEnabled() ? Look::Pressed : Look::Normal);
    switch (transition) {
    case ButtonTransition::None:
        break;
    case ButtonTransition::ColorTint:
        image->tint = look == Look::Disabled  ? disabledColor
                      : look == Look::Pressed ? pressedColor
                                              : normalColor;
        break;
    case ButtonTransition::SpriteSwap:
        ShowSprite(*image, look);
        break;
    }
    // Set after the switch, because ShowSprite compares the new look with the previous one.
    _shown = look;
}

void Button::ShowSprite(Image& image, Look look) {
    if (look == _shown) {
        return;
    }
    // The image's sprite is saved just when leaving Normal. Going from Pressed to Disabled must
    // not save again, or the pressed sprite would be taken for the normal one.
    if (_shown == Look::Normal) {
        _normalSprite = image.sprite;
    }
    const std::string& swapped = look == Look::Pressed ? pressedSprite : disabledSprite;
    image.sprite = look == Look::Normal || swapped.empty() ? _normalSprite : swapped;
}

void Button::Describe(TypeBuilder& t) {
    t.Field("interactable", &Button::interactable);
    t.Field("transition", &Button::transition);
    t.Field("targetGraphic", &Button::targetGraphic);
    t.Field("normalColor", &Button::normalColor);
    t.Field("pressedColor", &Button::pressedColor);
    t.Field("disabledColor", &Button::disabledColor);
    t.Field("pressedSprite", &Button::pressedSprite);
    t.Field("disabledSprite", &Button::disabledSprite);
    t.Field("onClick", &Button::onClick);
    t.Field("onPointerDown", &Button::onPointerDown);
    t.Field("onPointerUp", &Button::onPointerUp);
    t.Operation("Click", &Button::Click);
}

} // namespace engine
