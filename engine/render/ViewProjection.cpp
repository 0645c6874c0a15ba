/*
 * Turns a camera's pose and lens settings into view and projection matrices, and derives from
 * their product the six planes that Sees tests spheres against. Both the camera and the overhead
 * fallback go through Make, so their axes, matrices and planes agree.
 */
#include "engine/render/ViewProjection.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

glm::mat4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    // The clamp keeps the tangent finite and above zero; 0 degrees would divide by zero below.
    const float halfTan = std::tan(glm::radians(std::clamp(fieldOfView, 0.001f, 179.0f)) * 0.5f);
    glm::mat4 p(0.0f);
    p[0][0] = 1.0f / (halfTan * aspect);
    p[1][1] = 1.0f / halfTan;
    // Depth grows along +z; near maps to -1 and far to +1.
    p[2][2] = (farPlane + nearPlane) / (farPlane - nearPlane);
    // Indices are column, then row: this copies view z into w, so the perspective divide shrinks
    // what is farther along +z.
    p[2][3] = 1.0f;
    p[3][2] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    return p;
}

glm::mat4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    glm::mat4 p(1.0f);
    p[0][0] = 1.0f / (halfHeight * aspect);
    p[1][1] = 1.0f / halfHeight;
    // Maps depth linearly to -1..1: near 1 and far 3 give scale 1 and offset -2, so 1 becomes -1
    // and 3 becomes 1.
    p[2][2] = 2.0f / (farPlane - nearPlane);
    p[3][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return p;
}

ViewProjection Make(const Vec3& position, const Quat& rotation, const glm::mat4& projection) {
    ViewProjection vp;
    vp.position = position;
    vp.right = rotation * math::Right;
    vp.up = rotation * math::Up;
    vp.forward = rotation * math::Forward;
    // The translation applies first, then the inverse rotation, which takes world points into the
    // camera's axes.
    vp.view = glm::mat4_cast(glm::inverse(rotation)) * glm::translate(glm::mat4(1.0f), -position);
    vp.projection = projection;
    vp.viewProjection = projection * vp.view;
    // Rows of the combined matrix give the clip planes; normalised so distances are in metres.
    const glm::mat4 t = glm::transpose(vp.viewProjection);
    // A visible point satisfies -w <= x <= w, so row 3 plus row 0 is the left plane, x + w >= 0;
    // the others follow likewise.
    const glm::vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                 t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (int i = 0; i < 6; ++i) {
        vp.planes[static_cast<std::size_t>(i)] = planes[i] / glm::length(Vec3(planes[i]));
    }
    return vp;
}

} // namespace

bool ViewProjection::Sees(const Vec3& centre, float radius) const {
    for (const glm::vec4& plane : planes) {
        // With radius 2, a centre 3 behind a plane is out, while one 1 behind still reaches in.
        if (glm::dot(Vec3(plane), centre) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

ViewProjection ViewProjection::Of(const Camera& camera, float aspect) {
    const float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
    // Keeps far beyond near, as the projections divide by their difference.
    const float farPlane = std::max(camera.farClipPlane, nearPlane + 1e-3f);
    const glm::mat4 projection = camera.orthographic
                                     ? Orthographic(camera.orthographicSize, aspect, nearPlane, farPlane)
                                     : Perspective(camera.fieldOfView, aspect, nearPlane, farPlane);
    const Transform& t = camera.transform();
    return Make(t.position(), t.rotation(), projection);
}

ViewProjection ViewProjection::Overhead(float aspect) {
    const Vec3 position(0.0f, 20.0f, 0.0f);
    // Looking straight down is parallel to the usual up axis, so Forward serves as the up hint.
    const Quat rotation = math::LookRotation(Vec3(0.0f, -1.0f, 0.0f), math::Forward);
    return Make(position, rotation, Perspective(60.0f, aspect, 0.3f, 1000.0f));
}

} // namespace engine
