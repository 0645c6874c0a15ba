#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace engine {

class TypeBuilder;

// A camera: where the scene is seen from and how it projects onto the screen. It looks along its
// object's forward (+z) with its up (+y) at the top of the screen. Screen points are pixels with the
// origin at the bottom-left; their z is the depth in world units in front of the camera. The aspect
// ratio is the screen's. The renderer draws with the same projection (ViewProjection), so touches
// and screen-space bars line up with the picture.
class Camera : public Component {
public:
    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    // Half the view's height in world units, when orthographic.
    float orthographicSize = 5.0f;

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // Points behind the camera come back mirrored, with a negative z, as the projection gives them.
    Vec3 WorldToScreenPoint(const Vec3& worldPoint) const;
    Vec3 ScreenToWorldPoint(const Vec3& screenPoint) const;
    // From the near plane through the screen point, direction of unit length.
    Ray ScreenPointToRay(const Vec2& screenPoint) const;

    // The camera of the scene's object tagged "MainCamera", or null.
    static Camera* main();

    static void Describe(TypeBuilder& t);

private:
    // Half width and half height of the view at `depth`.
    Vec2 HalfExtent(float depth) const;
    Vec2 ToViewport(const Vec2& screenPoint) const;
};

} // namespace engine
