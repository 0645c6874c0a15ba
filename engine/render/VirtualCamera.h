#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class SceneObject;
class TypeBuilder;

// One way of looking at the scene that a CameraBrain can put on screen. The brain shows the enabled
// virtual camera of highest priority (the most recently enabled among equals) and blends when that
// changes. With `follow` set the view trails its target at `followOffset` and looks back along the
// offset, so screen right stays world +x as the dash input expects; without, the view is this
// object's own placement.
class VirtualCamera : public Component {
public:
    struct Pose {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        // 0 leaves the camera's own field of view alone.
        float fieldOfView = 0.0f;
    };

    int priority = 10;
    Ref<SceneObject> follow;
    Vec3 followOffset{0.0f, 14.0f, -8.0f};
    // Seconds to close most of the gap to the target, in real time; 0 follows rigidly.
    float damping = 0.15f;
    // Vertical field of view while this camera is live; 0 keeps the camera's own (which
    // CameraAutoFOV may have fitted to the screen).
    float fieldOfView = 0.0f;

    // Keeps what this camera shows of the ground plane at `height` inside the rectangle `min`..`max`
    // (world x and z): the view follows its target up to the point where a screen edge would pass
    // the rectangle's edge, and stops there. A rectangle smaller than the view brings the camera
    // closer along its view until the view fits.
    void ConfineTo(const Vec2& min, const Vec2& max, float height = 0.0f);
    bool confined() const { return _confined; }

    // Where a camera at `position` looking along `rotation` (vertical half-view tangent `tanHalfFov`,
    // width over height `aspect`) must stand instead so that its ground footprint stays inside the
    // rectangle. A view that reaches the horizon cannot be confined and is left where it is.
    static Vec3 ConfinedPosition(const Vec3& position, const Quat& rotation, float tanHalfFov, float aspect,
                                 const Vec2& min, const Vec2& max, float height);

    void OnEnable() override;
    void OnDisable() override;

    // Bindable switches for scene wiring (a wider view while aiming, the end-of-level view).
    void Activate() { setEnabled(true); }
    void Deactivate() { setEnabled(false); }
    void SetPriority(int value) { priority = value; }

    // Moves toward the followed target by `realSeconds`; the brain calls it for the cameras it shows.
    // A camera that was not updated in the previous frame jumps straight to its target.
    void UpdateState(float realSeconds);
    Pose State() const;
    std::uint64_t activationOrder() const { return _activationOrder; }

    // Looking back along a follow offset toward the target. Straight down has no up of its own:
    // world +z goes to the top of the screen.
    static Quat ViewAlong(const Vec3& offset);

    static void Describe(TypeBuilder& t);

private:
    Vec3 Confined(const Vec3& position) const;

    std::uint64_t _activationOrder = 0;
    bool _confined = false;
    Vec2 _min{0.0f};
    Vec2 _max{0.0f};
    float _height = 0.0f;
    std::int64_t _lastUpdateFrame = -2;
};

} // namespace engine
