/*
 * Fits the main camera's vertical field of view once, in Awake, to its aspect at that moment;
 * later changes of screen shape are not followed.
 */
#include "game/utility/CameraAutoFOV.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace game {

// Works through tangents because view width scales with them, not with angles. For 60 degrees at
// 0.5625, tan 30 is 0.577 and the horizontal tangent 0.325; at aspect 0.45 that gives 0.722, about
// 71.6 degrees. `aspect` must be above 0.
float CameraAutoFOV::FittedVerticalFOV(float aspect) const {
    const float halfVertical = glm::radians(referenceVerticalFOV) * 0.5f;
    const float halfHorizontal = std::atan(std::tan(halfVertical) * referenceAspectRatio);
    return glm::degrees(2.0f * std::atan(std::tan(halfHorizontal) / aspect));
}

void CameraAutoFOV::Awake() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        engine::Log::Error("CameraAutoFOV on \"" + engine::ObjectPath(gameObject()) +
                           "\" finds no main camera to fit");
        return;
    }
    camera->fieldOfView = FittedVerticalFOV(camera->aspect());
}

void CameraAutoFOV::Describe(engine::TypeBuilder& t) {
    t.Field("referenceVerticalFOV", &CameraAutoFOV::referenceVerticalFOV).Above(0).Below(180).Unit("degrees");
    t.Field("referenceAspectRatio", &CameraAutoFOV::referenceAspectRatio).Above(0);
}

} // namespace game
