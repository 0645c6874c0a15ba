#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class RectTransform;
class TypeBuilder;
} // namespace engine

namespace game {

// The small element under the player: a dash bar cut by one notch per charge, with a second fill
// for the charge coming back, and a health fill that glides to each new value. It follows the
// player on screen by writing viewport coordinates plus `offset` into its anchored position, so
// the authored hierarchy above `rectTransform` must make one unit span the screen.
class PlayerInfoUI : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Image> dashFillingImage;
    engine::Ref<engine::Image> dashFillImage;
    engine::Ref<engine::RectTransform> dashBarNotchTemplate;
    engine::Ref<engine::RectTransform> notchParent;
    engine::Ref<engine::Image> healthFillImage;
    int lastHealth = 0;
    float time = 1.0f;
    float speed = 1.0f;
    float healthElapsed = 0.0f;
    engine::Vec2 offset{0.0f};
    std::vector<engine::Ref<engine::RectTransform>> dashBarNotches;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnChangedDashCount(int dashCount);
    void ClearNotches();
    void UpdatePosition();
    void UpdateDashBar();
    void UpdateHealthBar();

    static void Describe(engine::TypeBuilder& t);

private:
    void AddNotch();
};

} // namespace game
