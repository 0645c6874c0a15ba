/*
 * Converts between world space and screen pixels, both ways, from the object's transform and the
 * lens fields. The conversions go through camera space scaled by HalfExtent, so WorldToScreenPoint
 * and ScreenToWorldPoint undo each other at depths away from zero, and ScreenPointToRay is built
 * on the latter. Nothing is cached here, so a change of transform, lens or screen size counts from
 * the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

namespace {
// Keeps a point on the camera's plane from dividing by zero.
constexpr float kMinDepth = 1e-6f;
} // namespace

float Camera::aspect() const {
    // Cast before dividing: 1920 by 1080 gives 1.78, where integer division would give 1.
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

Vec2 Camera::HalfExtent(float depth) const {
    // At 60 degrees and depth 10 the half height is 10 * tan(30 degrees) = 5.77. The clamp keeps
    // the tangent finite and above zero. A negative depth gives negative extents in perspective,
    // which is what mirrors points behind the camera.
    const float halfHeight =
        orthographic ? orthographicSize
                     : depth * std::tan(glm::radians(std::clamp(fieldOfView, 0.001f, 179.0f)) * 0.5f);
    return Vec2(halfHeight * aspect(), halfHeight);
}

// -1..1 across the screen.
Vec2 Camera::ToViewport(const Vec2& screenPoint) const {
    const Vec2 size(static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight()));
    return screenPoint / size * 2.0f - 1.0f;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& worldPoint) const {
    const Transform& t = transform();
    const Vec3 local = glm::inverse(t.rotation()) * (worldPoint - t.position());
    float depth = local.z;
    // Only the divisor is nudged, and copysign keeps it on its side of the camera; the returned z
    // is still the true depth.
    if (!orthographic && std::abs(depth) < kMinDepth) {
        depth = std::copysign(kMinDepth, depth);
    }
    const Vec2 viewport = Vec2(local) / HalfExtent(depth);
    const Vec2 size(static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight()));
    const Vec2 screen = (viewport + 1.0f) * 0.5f * size;
    return Vec3(screen, local.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screenPoint) const {
    const Transform& t = transform();
    const Vec2 viewport = ToViewport(Vec2(screenPoint));
    const Vec3 local(viewport * HalfExtent(screenPoint.z), screenPoint.z);
    return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vec2& screenPoint) const {
    const Vec3 origin = ScreenToWorldPoint(Vec3(screenPoint, nearClipPlane));
    if (orthographic) {
        return Ray{origin, transform().forward()};
    }
    // In perspective the points under one pixel lie on a line through the camera's position, so
    // the point at depth 1 gives the direction whatever the near plane is.
    const Vec3 direction = ScreenToWorldPoint(Vec3(screenPoint, 1.0f)) - transform().position();
    return Ray{origin, glm::normalize(direction)};
}

Camera* Camera::main() {
    World* world = World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    SceneObject* object = world->FindWithTag("MainCamera");
    return object != nullptr ? object->GetComponent<Camera>() : nullptr;
}

void Camera::Describe(TypeBuilder& t) {
    t.Field("fieldOfView", &Camera::fieldOfView).InRange(1, 179).Unit("degrees");
    t.Field("nearClipPlane", &Camera::nearClipPlane).Above(0).Unit("wu");
    t.Field("farClipPlane", &Camera::farClipPlane).Above(0).Unit("wu");
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize).Above(0).Unit("wu");
}

} // namespace engine
