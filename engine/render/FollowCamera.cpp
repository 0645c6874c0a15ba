#include "engine/render/FollowCamera.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void FollowCamera::Start() {
    Place(1.0f);
}

void FollowCamera::LateUpdate() {
    // Real time, so the view keeps up while the game is slowed for aiming.
    const float dt = Time::unscaledDeltaTime();
    Place(smoothTime <= 0.0f ? 1.0f : 1.0f - std::exp(-dt / smoothTime));
}

const SceneObject* FollowCamera::Followed(bool& found) {
    found = false;
    if (const SceneObject* followed = target.get()) {
        return followed;
    }
    if (targetTag.empty()) {
        return nullptr;
    }
    SceneObject* tagged = gameObject().world().FindWithTag(targetTag);
    if (tagged != nullptr) {
        target = tagged;
        found = true;
    }
    return tagged;
}

void FollowCamera::Place(float blend) {
    bool found = false;
    const SceneObject* followed = Followed(found);
    if (followed == nullptr) {
        return;
    }
    if (found) {
        blend = 1.0f; // a new level's player: cut to it rather than sweep across the arena
    }
    const Vec3 focus = followed->transform().position();
    const Vec3 wanted = focus + offset;
    transform().setPosition(glm::mix(transform().position(), wanted, blend));
    // The view keeps the offset's direction while the position lags behind: looking at the target
    // from a lagging position would yaw the view, and screen right must stay world +x for aiming.
    transform().setRotation(VirtualCamera::ViewAlong(offset));
}

void FollowCamera::Describe(TypeBuilder& t) {
    t.Field("target", &FollowCamera::target);
    t.Field("targetTag", &FollowCamera::targetTag);
    t.Field("offset", &FollowCamera::offset).Unit("wu");
    t.Field("smoothTime", &FollowCamera::smoothTime).AtLeast(0).Unit("s");
}

} // namespace engine
