#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Turns its object to the main camera after every frame's updates (labels and bars that must
// stay readable). Without a main camera it says so once and leaves the object as it is.
class LookAtCamera : public engine::Component {
public:
    engine::Vec3 worldUp{0.0f, 1.0f, 0.0f};
    // Applies the rotation the object had on its first frame after facing the camera.
    bool KeepOriginalRotation = false;
    // Euler degrees applied last, for meshes whose front is not their forward axis.
    engine::Vec3 additionalRotation{0.0f};

    void Start() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    bool ShowsAnything() const;
    engine::Quat _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _missingCameraLogged = false;
    bool _drawsItself = false; // a renderer of its own, seen at Start
};

} // namespace game
