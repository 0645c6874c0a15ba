#pragma once

#include "engine/math/Math.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
} // namespace engine

namespace game {

// What the camera sees, in the world and on a canvas.
class CameraUtilities {
public:
    // An aspect of 0 takes the camera's own.
    static engine::Vec2 CalculateViewportWorldSizeAtDistance(const engine::Camera& camera, float distance,
                                                             float aspectRatio = 0.0f);
    // In the local units of `canvasRect`, around its pivot.
    static engine::Vec2 WorldToCanvasPosition(const engine::Canvas& canvas,
                                              const engine::RectTransform& canvasRect,
                                              const engine::Camera& camera, const engine::Vec3& position);
};

} // namespace game
