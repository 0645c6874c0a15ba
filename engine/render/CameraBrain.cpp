/*
 * Each frame turns the registry's best virtual camera into a pose and writes it to this object's
 * transform and the output camera's field of view. LateUpdate chooses first and computes second:
 * ChooseLive records the view still standing from the last Apply as the start of a blend, and
 * Current then advances the cameras and mixes from that start. Start has to read the output
 * camera's field of view before the first Apply overwrites it.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCameraRegistry.h"

namespace engine {

namespace {

// Eases in and out so the view neither jerks away nor lands with a bump.
float Smooth(float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    // The slope is zero at both ends: 0.25 gives 0.15625, 0.5 gives 0.5.
    return c * c * (3.0f - 2.0f * c);
}

VirtualCamera::Pose Mix(const VirtualCamera::Pose& a, const VirtualCamera::Pose& b, float t) {
    VirtualCamera::Pose out;
    out.position = glm::mix(a.position, b.position, t);
    // Slerp takes the shorter arc, so the view does not turn the long way round.
    out.rotation = glm::slerp(a.rotation, b.rotation, t);
    out.fieldOfView = glm::mix(a.fieldOfView, b.fieldOfView, t);
    return out;
}

nlohmann::json NameOf(const VirtualCamera* camera) {
    return camera != nullptr ? nlohmann::json(camera->gameObject().name()) : nlohmann::json(nullptr);
}

} // namespace

Camera* CameraBrain::OutputCamera() const {
    return gameObject().GetComponentInChildren<Camera>(true);
}

void CameraBrain::Start() {
    if (const Camera* camera = OutputCamera()) {
        _ownFieldOfView = camera->fieldOfView;
    }
    // The first view is a cut, not a blend from wherever the object was authored.
    _live = gameObject().world().GetService<VirtualCameraRegistry>().Best();
    if (VirtualCamera* live = _live.get()) {
        live->UpdateState(0.0f);
        Apply(StateOf(*live));
    }
}

void CameraBrain::LateUpdate() {
    ChooseLive();
    Apply(Current(Time::unscaledDeltaTime()));
}

void CameraBrain::ChooseLive() {
    VirtualCamera* best = gameObject().world().GetService<VirtualCameraRegistry>().Best();
    if (best == _live.get()) {
        return;
    }
    VirtualCamera* previous = _live.get();
    _live = best;
    // A live camera that vanished mid-blend reads as null while _blending is still set, so that
    // change blends on from the standing view.
    if (previous == nullptr && !_blending) {
        return; // nothing on screen yet to blend from
    }
    // From a settled view the old camera keeps moving during the blend; from the middle of a
    // blend the view is frozen where it stands.
    const Camera* camera = OutputCamera();
    _fromPose = VirtualCamera::Pose{transform().position(), transform().rotation(),
                                    camera != nullptr ? camera->fieldOfView : _ownFieldOfView};
    // With _from null, Current leaves _fromPose as captured here.
    _from = _blending ? nullptr : previous;
    _blendDuration = defaultBlend;
    _blendElapsed = 0.0f;
    _blending = defaultBlend > 0.0f && best != nullptr;
    if (Trace::Enabled()) {
        Trace::Emit(
            "camera",
            {{"live", NameOf(best)}, {"from", NameOf(previous)}, {"blend", _blending ? defaultBlend : 0.0f}});
    }
}

VirtualCamera::Pose CameraBrain::Current(float realSeconds) {
    VirtualCamera* live = _live.get();
    // With no live camera the present view is handed back, so Apply leaves it where it is.
    if (live == nullptr) {
        _blending = false;
        const Camera* camera = OutputCamera();
        return VirtualCamera::Pose{transform().position(), transform().rotation(),
                                   camera != nullptr ? camera->fieldOfView : _ownFieldOfView};
    }
    live->UpdateState(realSeconds);
    if (!_blending) {
        return StateOf(*live);
    }
    // Refreshing the pose each frame leaves the last one to mix from if the old camera goes away.
    if (VirtualCamera* from = _from.get()) {
        from->UpdateState(realSeconds);
        _fromPose = StateOf(*from);
    }
    _blendElapsed += realSeconds;
    // At 0.15 s of a 0.6 s blend t is 0.25, which Smooth turns into about 16% of the way.
    const float t = _blendDuration > 0.0f ? _blendElapsed / _blendDuration : 1.0f;
    if (t >= 1.0f) {
        _blending = false;
        _from = nullptr;
        return StateOf(*live);
    }
    return Mix(_fromPose, StateOf(*live), Smooth(t));
}

void CameraBrain::Apply(const VirtualCamera::Pose& pose) {
    transform().setPosition(pose.position);
    transform().setRotation(pose.rotation);
    if (Camera* camera = OutputCamera()) {
        camera->fieldOfView = pose.fieldOfView;
    }
}

VirtualCamera::Pose CameraBrain::StateOf(const VirtualCamera& camera) const {
    VirtualCamera::Pose pose = camera.State();
    // Zero or less stands for no lens of its own; filling it in here keeps Mix from blending
    // toward zero.
    if (pose.fieldOfView <= 0.0f) {
        pose.fieldOfView = _ownFieldOfView;
    }
    return pose;
}

void CameraBrain::Describe(TypeBuilder& t) {
    t.Field("defaultBlend", &CameraBrain::defaultBlend).AtLeast(0).Unit("s");
}

} // namespace engine
