#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Canvas;
class Image;
class RectTransform;
class TypeBuilder;
} // namespace engine

namespace game {

// Pins an interface element over a point of the world (a marker over an enemy, a hint over the
// player): after every frame's updates its anchored position is the target's screen point, in canvas
// units from the middle of the screen, plus an offset. Its anchors should sit in the canvas's middle.
class UIScreenFromWorldTarget : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Vec3 worldOffset{0.0f};
    // x and y, in canvas units.
    engine::Vec3 screenOffset{0.0f};
    // Kept for the scene; not read.
    engine::Ref<engine::Image> img;

    void Start() override;
    void LateUpdate() override;

    void SetTargetObject(engine::Ref<engine::SceneObject> object) { target = object; }
    // Transforms are reached through their objects here, so both take the object.
    void SetTargetTransform(engine::Ref<engine::SceneObject> object) { target = object; }

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::Canvas> _canvas;
};

} // namespace game
