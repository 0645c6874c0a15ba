#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace engine {

class Button;
class SceneObject;

// Sorts the fingers between the interface and the game. Each frame, right after the touches are
// sampled, a finger that lands on the interface belongs to the topmost element under it that takes
// the pointer: an active, enabled Image with `raycastTarget` whose canvas groups block raycasts
// (later in drawing order is on top). If that element or an object above it holds a Button, the
// button is pressed, and lifting the finger on the same button taps it.
//
// The same test answers PointerOverInterface, so the on-screen stick and the player's aim leave a
// finger on the interface alone: a tap on a card never starts an aim.
class UiPointer : public WorldService {
public:
    explicit UiPointer(World& world);
    ~UiPointer() override;
    UiPointer(const UiPointer&) = delete;
    UiPointer& operator=(const UiPointer&) = delete;

    // The topmost element taking the pointer at a screen point (pixels, origin bottom-left), or null.
    const SceneObject* HitAt(const Vec2& screenPoint) const;
    // The button that a finger at the screen point would press, or null.
    Button* ButtonAt(const Vec2& screenPoint) const;

private:
    struct Press {
        int fingerId;
        Ref<Button> button;
    };

    void OnTouchesSampled();
    void Begin(int fingerId, const Vec2& at);
    void Follow(Press& press, const Vec2& at, bool lifted, bool cancelled);

    World& _world;
    std::vector<Press> _presses;
};

} // namespace engine
