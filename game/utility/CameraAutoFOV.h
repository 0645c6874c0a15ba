#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Keeps the main camera's horizontal view on every screen shape: at creation the vertical field of
// view is set so that the camera sees across what `referenceVerticalFOV` shows on a screen of
// `referenceAspectRatio` (width over height). Narrower screens see more above and below.
class CameraAutoFOV : public engine::Component {
public:
    float referenceVerticalFOV = 60.0f;
    // 9:16 portrait.
    float referenceAspectRatio = 0.5625f;

    void Awake() override;
    // The vertical view that keeps the reference's horizontal view at `aspect`.
    float FittedVerticalFOV(float aspect) const;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
