#include "engine/render/VirtualCamera.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/VirtualCameraRegistry.h"

namespace engine {

void VirtualCamera::OnEnable() {
    _activationOrder = gameObject().world().GetService<VirtualCameraRegistry>().Add(this);
}

void VirtualCamera::OnDisable() {
    gameObject().world().GetService<VirtualCameraRegistry>().Remove(this);
}

void VirtualCamera::UpdateState(float realSeconds) {
    const std::int64_t frame = Time::frameCount();
    if (_lastUpdateFrame == frame) {
        return;
    }
    const bool continuous = _lastUpdateFrame == frame - 1;
    _lastUpdateFrame = frame;
    const SceneObject* target = follow.get();
    if (target == nullptr) {
        return;
    }
    const Vec3 wanted = target->transform().position() + followOffset;
    const float blend = !continuous || damping <= 0.0f ? 1.0f : 1.0f - std::exp(-realSeconds / damping);
    transform().setPosition(glm::mix(transform().position(), wanted, blend));
    if (glm::length(followOffset) > math::kLengthEpsilon) {
        transform().setRotation(ViewAlong(followOffset));
    }
}

Quat VirtualCamera::ViewAlong(const Vec3& offset) {
    const bool vertical =
        std::abs(offset.x) < math::kLengthEpsilon && std::abs(offset.z) < math::kLengthEpsilon;
    return math::LookRotation(-offset, vertical ? math::Forward : math::Up);
}

VirtualCamera::Pose VirtualCamera::State() const {
    return Pose{transform().position(), transform().rotation(), fieldOfView};
}

void VirtualCamera::Describe(TypeBuilder& t) {
    t.Field("priority", &VirtualCamera::priority);
    t.Field("follow", &VirtualCamera::follow);
    t.Field("followOffset", &VirtualCamera::followOffset).Unit("wu");
    t.Field("damping", &VirtualCamera::damping).AtLeast(0).Unit("s");
    t.Field("fieldOfView", &VirtualCamera::fieldOfView).AtLeast(0).Below(180).Unit("degrees");
    t.Operation("Activate", &VirtualCamera::Activate);
    t.Operation("Deactivate", &VirtualCamera::Deactivate);
    t.Operation("SetPriority", &VirtualCamera::SetPriority);
}

} // namespace engine
