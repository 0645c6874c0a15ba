#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class SceneObject;
class TypeBuilder;

// A plain camera rig: after every frame's updates it eases toward its target plus an offset and
// looks back along the offset, so the target sits in the middle once the rig has caught up. With the default
// offset (behind and above, looking down) screen right is world +x and screen up is world +z, as the dash
// input expects.
class FollowCamera : public Component {
public:
    Ref<SceneObject> target;
    // Followed while `target` is absent: the first active object with this tag, looked up again once
    // it is gone, so a rig outside the level finds the player of each level built. Empty for none.
    std::string targetTag;
    Vec3 offset{0.0f, 14.0f, -8.0f};
    // Seconds to close most of the gap; 0 follows rigidly.
    float smoothTime = 0.15f;

    void Start() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder& t);

private:
    void Place(float blend);
    // The followed object, found by tag when none is assigned; `found` says it was just found.
    const SceneObject* Followed(bool& found);
};

} // namespace engine
