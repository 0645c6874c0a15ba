/*
 * Fits the main camera's vertical field of view to the screen, once, in Awake. Describe rejects
 * reference values for which the fitting formula has no sensible result. A later change of the
 * screen's shape is not followed.
 */
#include "game/utility/CameraAutoFOV.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "game/utility/SceneUtilities.h"

namespace game {

float CameraAutoFOV::FittedVerticalFOV(float aspect) const {
    const float halfVertical = glm::radians(referenceVerticalFOV) * 0.5f;
    // Tangents, not angles, scale with the aspect ratio. With 60 degrees and 0.5625, tan(30) *
    // 0.5625 is about 0.325; on a screen of aspect 0.45 that gives 0.325 / 0.45, about 0.722, and
    // so a vertical view of about 71.6 degrees.
    const float halfHorizontal = std::atan(std::tan(halfVertical) * referenceAspectRatio);
    return glm::degrees(2.0f * std::atan(std::tan(halfHorizontal) / aspect));
}

void CameraAutoFOV::Awake() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        engine::Log::Error("CameraAutoFOV on \"" + SceneUtilities::GetPath(gameObject()) +
                           "\" finds no main camera to fit");
        return;
    }
    camera->fieldOfView = FittedVerticalFOV(camera->aspect());
}

void CameraAutoFOV::Describe(engine::TypeBuilder& t) {
    t.Field("referenceVerticalFOV", &CameraAutoFOV::referenceVerticalFOV);
    t.Field("referenceAspectRatio", &CameraAutoFOV::referenceAspectRatio);
    t.Validate([](engine::Object& self, engine::FieldLoader& loader) {
        const auto& fit = static_cast<const CameraAutoFOV&>(self);
        // Written as a negated range so that NaN, which fails every comparison, is rejected too.
        if (!(fit.referenceVerticalFOV > 0.0f && fit.referenceVerticalFOV < 180.0f)) {
            engine::FieldPath path(loader, "referenceVerticalFOV");
            loader.Fail("must lie between 0 and 180 degrees");
        }
        if (!(fit.referenceAspectRatio > 0.0f)) {
            engine::FieldPath path(loader, "referenceAspectRatio");
            loader.Fail("must be above 0");
        }
    });
}

} // namespace game
