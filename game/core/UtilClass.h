#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

namespace game {

// The game's small shared functions. The screen is read only through touch, and only its first
// touch: with multi-touch off the platform reports one finger at most.
class UtilClass {
public:
    // Set by PointerDown when it reports a press, cleared by PointerUp when it reports a release.
    // Nothing in the game reads it; it is there for other code.
    static inline bool pointerIsDown = false;

    // The scene's main camera, looked up again once the cached one is gone; null when there is none.
    static engine::Camera* MainCamera();
    // Touch 0's position as PointerDown last recorded it (z is 0).
    static engine::Vec3 InitialPointerPos() { return _initialPointerPos; }

    // Touch 0's position, or (0, 0) with no touch.
    static engine::Vec2 GetPointerPos();
    static bool IsPointerDown();
    // True only on the frame touch 0 begins. Every call that sees a touch records its position,
    // so while a finger is held the recorded position follows it.
    static bool PointerDown();
    // True only on the frame touch 0 ends; a cancelled touch is not a release.
    static bool PointerUp();
    static bool IsPointerOverUI();

    // By the bits of each component, so that no compiler setting can fold the test away.
    static bool IsNaN(const engine::Quat& q);
    static bool IsInfinity(const engine::Quat& q);

    // The world-text functions join these with the in-game HUD.

private:
    static inline engine::Vec3 _initialPointerPos{0.0f};
    static inline engine::Ref<engine::Camera> _mainCamera;
};

} // namespace game
