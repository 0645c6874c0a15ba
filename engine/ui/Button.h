#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/registry/OperationBinding.h"
#include "engine/ui/ButtonTransition.h"

namespace engine {

class Image;
class TypeBuilder;

// A tappable interface element. A tap is a finger that goes down on the button (the topmost element
// that takes the pointer there, see UiPointer) and comes up on it again; the button then calls its
// authored `onClick` operations in order and raises `clicked` for code. While such a finger is down
// and on it the button looks pressed; while it or a canvas group above it is not interactable it
// looks disabled and ignores taps. `onPointerDown` runs when the pressed look starts (the finger
// lands, or slides back on) and `onPointerUp` when it ends (lifted, slid off, or the button went
// away under it), so that a pressed offset of its label can follow the look.
//
// The look goes to `targetGraphic` (the Image on the button's own object when not set): a tint of
// its colour (ColorTint) or another sprite (SpriteSwap; an empty sprite keeps the normal one).
class Button : public Component {
public:
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    Ref<Image> targetGraphic;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string pressedSprite;
    std::string disabledSprite;
    std::vector<OperationBinding> onClick;
    std::vector<OperationBinding> onPointerDown;
    std::vector<OperationBinding> onPointerUp;

    Hook<>& clicked() { return _clicked; }

    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }
    // What a tap does: the authored operations, then `clicked`. Nothing while not interactable.
    void Click();

    // Engine side, for the pointer: a finger went down on the button (true) or left it (false).
    void SetPressed(bool pressed);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder& t);

private:
    enum class Look { Normal, Pressed, Disabled };

    Image* Graphic() const;
    void ApplyLook();
    void ShowSprite(Image& image, Look look);
    static void InvokeAll(const std::vector<OperationBinding>& calls);

    Hook<> _clicked;
    bool _pressed = false;
    Look _shown = Look::Normal;
    std::string _normalSprite;
};

} // namespace engine
