/*
 * Follows fingers from touch to release and turns them into button presses and clicks. HitAt walks
 * the interface and keeps the last element that matches, and ButtonAt climbs from it to a button.
 * After each sampling, OnTouchesSampled begins presses for new fingers, follows the known ones and
 * then drops the finished ones. A finger id of -1 marks a press as finished, so nothing is erased
 * while the touches are still being handled.
 */
#include "engine/ui/UiPointer.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/input/PointerOverInterface.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiWalk.h"

namespace engine {

UiPointer::UiPointer(World& world) : _world(world) {
    // Both made first, so they outlive this service (services go last made first).
    world.GetService<PointerOverInterface>().SetHitTest(
        this, [this](const Vec2& point) { return HitAt(point) != nullptr; });
    world.GetService<InputSystem>().OnSampled().Add(this, &UiPointer::OnTouchesSampled);
}

// Both registrations refer to this object, so they have to go before it does; either service may
// be absent by now.
UiPointer::~UiPointer() {
    if (auto* pointer = _world.FindService<PointerOverInterface>()) {
        pointer->RemoveHitTest(this);
    }
    if (auto* input = _world.FindService<InputSystem>()) {
        input->OnSampled().Remove(this, &UiPointer::OnTouchesSampled);
    }
}

const SceneObject* UiPointer::HitAt(const Vec2& screenPoint) const {
    const Vec2 screen = Canvas::ScreenSize();
    const SceneObject* hit = nullptr;
    WalkUi(_world, [&](const UiNode& node) {
        if (!node.group.blocksRaycasts) {
            return;
        }
        const auto* image = node.object.GetComponent<Image>();
        if (image == nullptr || !image->enabled() || !image->raycastTarget) {
            return;
        }
        const Rect onCanvas = node.space.canvasRect();
        const Rect onScreen{Canvas::ScalePoint(&node.canvas, onCanvas.min, screen),
                            Canvas::ScalePoint(&node.canvas, onCanvas.max, screen)};
        if (onScreen.Contains(screenPoint)) {
            hit = &node.object; // later nodes draw on top
        }
    });
    return hit;
}

Button* UiPointer::ButtonAt(const Vec2& screenPoint) const {
    const SceneObject* hit = HitAt(screenPoint);
    // Only the topmost element counts: an icon inside a button leads up to it, while an image that
    // covers the button from elsewhere in the hierarchy blocks it. A disabled button is passed
    // over and the climb goes on.
    for (const Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr; t = t->parent()) {
        auto* button = t->gameObject().GetComponent<Button>();
        if (button != nullptr && button->isActiveAndEnabled()) {
            return button;
        }
    }
    return nullptr;
}

void UiPointer::OnTouchesSampled() {
    const InputSystem& input = _world.GetService<InputSystem>();
    for (const Touch& touch : input.touches()) {
        auto press = std::find_if(_presses.begin(), _presses.end(),
                                  [&touch](const Press& p) { return p.fingerId == touch.fingerId; });
        // Only a finger that begins on a button gets a press; one that began elsewhere and slides
        // onto a button is ignored.
        if (touch.phase == TouchPhase::Began && press == _presses.end()) {
            Begin(touch.fingerId, touch.position);
        } else if (press != _presses.end()) {
            Follow(*press, touch.position, touch.phase == TouchPhase::Ended,
                   touch.phase == TouchPhase::Canceled);
        }
    }
    // A finger that is gone without a release (the input was replaced) taps nothing.
    for (Press& press : _presses) {
        if (input.FindTouch(press.fingerId) == nullptr) {
            press.fingerId = -1;
            if (Button* button = press.button.get()) {
                button->SetPressed(false);
            }
        }
    }
    // This also removes presses whose button reference has become empty.
    std::erase_if(_presses, [](const Press& p) { return p.fingerId < 0 || !p.button; });
}

void UiPointer::Begin(int fingerId, const Vec2& at) {
    Button* button = ButtonAt(at);
    // A finger turned away here has no press, so lifting it does nothing even if the button has
    // become interactable meanwhile.
    if (button == nullptr || !button->IsInteractable()) {
        return;
    }
    button->SetPressed(true);
    _presses.push_back(Press{fingerId, Ref<Button>(button)});
}

void UiPointer::Follow(Press& press, const Vec2& at, bool lifted, bool cancelled) {
    Button* button = press.button.get();
    if (button == nullptr) {
        press.fingerId = -1;
        return;
    }
    // Compares with the button first pressed, so sliding onto a neighbouring button counts as
    // sliding off.
    const bool over = ButtonAt(at) == button;
    if (!lifted && !cancelled) {
        // Sliding off shows the button released; sliding back presses it again.
        button->SetPressed(over);
        return;
    }
    // The press is finished and the button shown released before Click runs, and `press` is not
    // used after it.
    press.fingerId = -1;
    button->SetPressed(false);
    if (lifted && over) {
        button->Click();
    }
}

} // namespace engine
