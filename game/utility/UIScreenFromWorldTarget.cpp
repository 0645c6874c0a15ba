/*
 * Projects a followed object's world point to the screen and turns it into an anchored canvas
 * position. Start caches the camera, rect and canvas that LateUpdate then uses each frame.
 */
#include "game/utility/UIScreenFromWorldTarget.h"

#include "engine/core/SceneObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UIScreenFromWorldTarget::Start() {
    _camera = engine::Camera::main();
    _rect = GetComponent<engine::RectTransform>();
    // The canvas is looked up from the parent; without one _canvas stays null and LateUpdate does
    // nothing.
    const engine::Transform* parent = transform().parent();
    _canvas = parent != nullptr ? engine::Canvas::Of(parent->gameObject()) : nullptr;
}

void UIScreenFromWorldTarget::LateUpdate() {
    const engine::SceneObject* followed = target.get();
    const engine::Camera* camera = _camera.get();
    const engine::Canvas* canvas = _canvas.get();
    engine::RectTransform* rect = _rect.get();
    // With a reference missing, the element keeps its last position.
    if (followed == nullptr || camera == nullptr || canvas == nullptr || rect == nullptr) {
        return;
    }
    // worldOffset is added before the projection, so its length on screen depends on the view;
    // screenOffset is added after it and does not.
    const engine::Vec2 screen(camera->WorldToScreenPoint(followed->transform().position() + worldOffset));
    const engine::Vec2 half = engine::Canvas::ScreenSize() * 0.5f;
    // The canvas scales each axis on its own: one canvas unit is this many pixels across and up.
    const engine::Vec2 pixelsPerUnit =
        glm::max(canvas->ToScreenPoint(engine::Vec2(1.0f)), engine::Vec2(engine::math::kLengthEpsilon));
    // At 1.5 pixels per unit, a point 270 pixels right of the middle gives x = 180. The lower
    // limit above keeps the divisor from being zero.
    rect->anchoredPosition = (screen - half) / pixelsPerUnit + engine::Vec2(screenOffset);
}

void UIScreenFromWorldTarget::Describe(engine::TypeBuilder& t) {
    t.Field("target", &UIScreenFromWorldTarget::target);
    t.Field("worldOffset", &UIScreenFromWorldTarget::worldOffset).Unit("wu");
    t.Field("screenOffset", &UIScreenFromWorldTarget::screenOffset).Unit("canvas units");
    t.Field("img", &UIScreenFromWorldTarget::img);
    t.Operation("SetTargetObject", &UIScreenFromWorldTarget::SetTargetObject);
    t.Operation("SetTargetTransform", &UIScreenFromWorldTarget::SetTargetTransform);
}

} // namespace game
