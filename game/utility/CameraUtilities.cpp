#include "game/utility/CameraUtilities.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

Vec2 CameraUtilities::CalculateViewportWorldSizeAtDistance(const engine::Camera& camera, float distance,
                                                           float aspectRatio) {
    const float height = 2.0f * distance * std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float aspect = aspectRatio == 0.0f ? camera.aspect() : aspectRatio;
    return Vec2(aspect * height, height);
}

Vec2 CameraUtilities::WorldToCanvasPosition(const engine::Canvas& canvas,
                                            const engine::RectTransform& canvasRect,
                                            const engine::Camera& camera, const Vec3& position) {
    // Every canvas of this game is drawn straight over the screen, so screen pixels map to canvas
    // units by the canvas's own scaling, with no camera in between.
    const Vec2 screen(camera.WorldToScreenPoint(position));
    const Vec2 perPixel = canvas.ToScreenPoint(Vec2(1.0f));
    const Vec2 onCanvas = screen / glm::max(perPixel, Vec2(1e-6f));
    const engine::RectSpace space = canvasRect.space();
    return (onCanvas - space.origin) / space.scale;
}

} // namespace game
