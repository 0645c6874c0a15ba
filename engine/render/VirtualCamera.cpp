/*
 * Moves a camera object after its followed target, easing in real time, and keeps the ground it
 * sees inside a rectangle when one is set. UpdateState adds the offset to the target's position
 * and passes it to Confined, which picks the lens values and leaves the geometry to
 * ConfinedPosition; the transform is then blended toward the result. The registry holds a plain
 * pointer to the camera from OnEnable until OnDisable.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/Camera.h"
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
    // A second call within one frame does nothing, so the easing is not applied twice.
    if (_lastUpdateFrame == frame) {
        return;
    }
    // The starting value of -2 is not the frame before frame 0 either, so a first update jumps.
    const bool continuous = _lastUpdateFrame == frame - 1;
    _lastUpdateFrame = frame;
    const SceneObject* target = follow.get();
    if (target == nullptr) {
        return;
    }
    const Vec3 wanted = Confined(target->transform().position() + followOffset);
    // For a target at rest the easing does not depend on the frame rate: with damping 0.15, steps
    // adding up to 0.15 s close 1 - 1/e, about 63%, of the gap, however many there are.
    const float blend = !continuous || damping <= 0.0f ? 1.0f : 1.0f - std::exp(-realSeconds / damping);
    transform().setPosition(glm::mix(transform().position(), wanted, blend));
    // A zero offset gives no direction to look along, so the rotation stays as it was.
    if (glm::length(followOffset) > math::kLengthEpsilon) {
        transform().setRotation(ViewAlong(followOffset));
    }
}

void VirtualCamera::ConfineTo(const Vec2& min, const Vec2& max, float height) {
    _confined = true;
    // The corners may come in any order; the later clamping needs min <= max on both axes.
    _min = glm::min(min, max);
    _max = glm::max(min, max);
    _height = height;
}

Vec3 VirtualCamera::Confined(const Vec3& position) const {
    const Camera* camera = Camera::main();
    // The footprint is traced with rays spreading from one point, which an orthographic camera
    // does not have.
    if (!_confined || camera == nullptr || camera->orthographic ||
        glm::length(followOffset) <= math::kLengthEpsilon) {
        return position;
    }
    const float fov = fieldOfView > 0.0f ? fieldOfView : camera->fieldOfView;
    const float tanHalf = std::tan(glm::radians(std::clamp(fov, 1.0f, 179.0f)) * 0.5f);
    return ConfinedPosition(position, ViewAlong(followOffset), tanHalf, camera->aspect(), _min, _max,
                            _height);
}

Vec3 VirtualCamera::ConfinedPosition(const Vec3& position, const Quat& rotation, float tanHalfFov,
                                     float aspect, const Vec2& min, const Vec2& max, float height) {
    // The screen's corners on the ground, relative to the camera: a fixed shape wherever it stands.
    Vec2 low{std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest()};
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            const Vec3 ray = rotation * Vec3(sx * tanHalfFov * aspect, sy * tanHalfFov, 1.0f);
            // Negative while the camera is above the plane; divided by the ray's negative y it
            // gives a positive distance along the ray.
            const float down = height - position.y;
            if (!(ray.y < -math::kDirectionEpsilon) || down >= 0.0f) {
                return position; // this corner sees the sky
            }
            const Vec3 onGround = ray * (down / ray.y);
            low = glm::min(low, Vec2(onGround.x, onGround.z));
            high = glm::max(high, Vec2(onGround.x, onGround.z));
        }
    }
    // An arena smaller than the view along an axis: come closer along the view, which shrinks the
    // footprint in proportion to the height, until it fits.
    const Vec2 need = high - low;
    const Vec2 room = max - min;
    float fit = 1.0f;
    for (int i = 0; i < 2; ++i) {
        // A footprint 20 wide in a room of 15 gives a fit of 0.75; the tighter axis decides.
        if (need[i] > room[i] && need[i] > 0.0f) {
            fit = std::min(fit, room[i] / need[i]);
        }
    }
    Vec3 from = position;
    if (fit < 1.0f) {
        const Vec3 forward = rotation * Vec3(0.0f, 0.0f, 1.0f);
        if (forward.y < -math::kDirectionEpsilon) {
            // From 14 above the plane a fit of 0.75 drops the camera by 3.5, to 10.5. The corner
            // offsets shrink by the same 0.75, so they are scaled and not traced again.
            const float drop = (position.y - height) * (1.0f - fit);
            from += forward * (drop / -forward.y);
            low *= fit;
            high *= fit;
        }
    }
    // With the room at -10..10 and edges at -4 and +6 from the camera, the camera may stand
    // between -6 and 4; one at 9 is moved to 4.
    const auto axis = [](float at, float lowEdge, float highEdge, float least, float most) {
        const float from = least - lowEdge; // the lowest place that keeps the low edge inside
        const float to = most - highEdge;
        // The range is reversed when the footprint is still too wide, if only by rounding;
        // std::clamp must not get such a range, so the view is centred.
        return from > to ? 0.5f * (from + to) : std::clamp(at, from, to);
    };
    return {axis(from.x, low.x, high.x, min.x, max.x), from.y, axis(from.z, low.y, high.y, min.y, max.y)};
}

Quat VirtualCamera::ViewAlong(const Vec3& offset) {
    const bool vertical =
        std::abs(offset.x) < math::kLengthEpsilon && std::abs(offset.z) < math::kLengthEpsilon;
    // World up is parallel to a vertical view and cannot fix its roll, so world forward stands in.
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
