#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/WorldRef.h"
#include "engine/core/WorldValue.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"

namespace game {

class FunctionUpdater;

// The game's small shared functions. The screen is read only through touch, and only its first
// touch: with multi-touch off the platform reports one finger at most.
class UtilClass {
public:
    // Set by PointerDown when it reports a press, cleared by PointerUp when it reports a release.
    // Nothing in the game reads it; it is there for other code.
    inline static engine::WorldValue<bool> pointerIsDown{false};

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

    // Render sorting order of every world text made here.
    static constexpr int sortingOrderDefault = 5000;

    // A new object "World_Text" under `parent` (none: the scene root) at `localPosition`, carrying
    // the text. No colour means white.
    static engine::TextMesh* CreateWorldText(const std::string& text, engine::Transform* parent = nullptr,
                                             engine::Vec3 localPosition = engine::Vec3(0.0f),
                                             int fontSize = 40,
                                             std::optional<engine::Color> color = std::nullopt,
                                             engine::TextAlignment textAlignment = {},
                                             int sortingOrder = sortingOrderDefault);
    static engine::TextMesh* CreateWorldText(engine::Transform* parent, const std::string& text,
                                             engine::Vec3 localPosition, int fontSize, engine::Color color,
                                             engine::TextAlignment textAlignment, int sortingOrder);
    // A white label whose text is set to GetTextFunc() every frame; it never finishes.
    static std::shared_ptr<FunctionUpdater> CreateWorldTextUpdater(std::function<std::string()> GetTextFunc,
                                                                   engine::Vec3 localPosition,
                                                                   engine::Transform* parent = nullptr);
    // A text that moves from `localPosition` to `finalPopupPosition` (both in the parent's space)
    // over `popupTime` seconds of scaled time, then is destroyed.
    static engine::TextMesh* CreateWorldTextPopup(engine::Transform* parent, const std::string& text,
                                                  engine::Vec3 localPosition, int fontSize,
                                                  engine::Color color, engine::Vec3 finalPopupPosition,
                                                  float popupTime);
    // White, size 40, at the scene root, rising 20 units in 1 s.
    static engine::TextMesh* CreateWorldTextPopup(const std::string& text, engine::Vec3 localPosition);

private:
    inline static engine::WorldValue<engine::Vec3> _initialPointerPos;
    inline static engine::WorldRef<engine::Camera> _mainCamera;
};

} // namespace game
