#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

class Camera;
class TypeBuilder;

// Puts the best virtual camera on screen: after every frame's updates it places its own object
// where that camera looks from (the Camera on this object or below it draws from there) and, when
// the best camera changes, blends from the old view to the new one over `defaultBlend` seconds of
// real time, so a paused or slowed game still blends. A change during a blend starts a new one from
// wherever the view stands.
class CameraBrain : public Component {
public:
    float defaultBlend = 0.6f;

    void Start() override;
    void LateUpdate() override;

    bool IsBlending() const { return _blending; }
    VirtualCamera* ActiveVirtualCamera() const { return _live.get(); }
    // The output camera: on this object or the first below it.
    Camera* OutputCamera() const;

    static void Describe(TypeBuilder& t);

private:
    void ChooseLive();
    VirtualCamera::Pose Current(float realSeconds);
    void Apply(const VirtualCamera::Pose& pose);
    // The camera's pose with its lens: its own field of view, or the output camera's as it was at
    // the first frame (after CameraAutoFOV fitted it to the screen).
    VirtualCamera::Pose StateOf(const VirtualCamera& camera) const;

    Ref<VirtualCamera> _live;
    Ref<VirtualCamera> _from;      // the camera blended away from, while it still exists
    VirtualCamera::Pose _fromPose; // its last pose, or the view where a blend was interrupted
    bool _blending = false;
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
    float _ownFieldOfView = 60.0f;
};

} // namespace engine
