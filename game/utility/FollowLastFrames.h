#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Trails its target by one frame (a trail or a ghost that lags the body): each frame it takes the
// pose the target had at the end of the previous one, turned by its own authored local rotation.
// It detaches from its parent on its first frame, and goes when the target goes.
class FollowLastFrames : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    engine::Quat _rotationOffset{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 _lastPosition{0.0f};
    engine::Quat _lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace game
