#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/math/Math.h"

namespace engine {

class Camera;

// The GL matrices of a camera, matching Camera::WorldToScreenPoint: view space looks along +z with
// +y up and +x to the right, as the camera's own axes do.
struct ViewProjection {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    Vec3 position{0.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};

    // `aspect` is width over height of the target drawn into.
    static ViewProjection Of(const Camera& camera, float aspect);
    // A fallback when the scene has no main camera: straight down from above the origin.
    static ViewProjection Overhead(float aspect);
    // Inward-facing planes of the view volume (xyz normal, w offset): left, right, bottom, top,
    // near, far.
    std::array<glm::vec4, 6> planes{};

    // View depth of a world point (distance along forward).
    float Depth(const Vec3& world) const { return glm::dot(world - position, forward); }
    // False only when the sphere lies wholly outside the view volume.
    bool Sees(const Vec3& centre, float radius) const;
};

} // namespace engine
