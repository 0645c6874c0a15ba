#pragma once

#include "engine/animation/BodyPose.h"
#include "engine/animation/PoseState.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class TypeBuilder;

// Stands in for a character's animation clips: after the frame's updates it reads its animator's
// parameters and poses the body child procedurally. "move" bobs and sways the body, "isAttack"
// lunges it forward again and again, "die" tips it over, "frozen" stops it where it is. Only the
// body's local placement changes; the object itself belongs to physics and navigation. Runs on
// scaled time, so a paused game holds every pose.
//
// The pose is chosen in this order: "die" (kept until the body is shown again after being
// hidden, as the training dummy does when it stands up), "frozen", "isAttack", then the last of
// "move" and "idle". A "frozen" trigger holds the pose until another parameter changes ("move",
// "idle", "isAttack", "die"), or for `frozenHold` seconds when that is set; the boolean "frozen"
// holds it for as long as it is true. Triggers are consumed as they are read.
class AnimatorPose : public Component {
public:
    // The child that takes the pose; unset means the child named "Body".
    Ref<SceneObject> body;
    // The parameters read; unset means the Animator on this object.
    Ref<Animator> animator;
    // How long the moving and attacking poses take to fade in and out.
    float blendTime = 0.15f;
    // Height of each hop while moving. Two hops per stride.
    float bobHeight = 0.12f;
    // Pace of the strides while moving.
    float bobRate = 1.6f;
    // Side to side roll while moving.
    float swayDegrees = 6.0f;
    // Forward lean while moving.
    float moveLean = 8.0f;
    // Forward reach of a lunge at its height.
    float lungeDistance = 0.35f;
    // Forward lean of a lunge at its height.
    float lungeLean = 22.0f;
    // Pace of the lunges while attacking.
    float lungeRate = 1.25f;
    // How far the body tips forward when it dies; negative falls backward.
    float fallDegrees = 90.0f;
    // How long the fall takes.
    float fallTime = 0.45f;
    // How far the fallen body sinks.
    float fallSink = 0.1f;
    // How long a "frozen" trigger holds the pose at most; 0 holds it until another parameter
    // changes.
    float frozenHold = 0.0f;

    void LateUpdate() override;

    PoseState state() const { return _state; }
    // The pose shown now, as an offset from the body's rest placement.
    const BodyPose& pose() const { return _pose; }

    static void Describe(TypeBuilder& t);

private:
    struct Parameters {
        bool die = false;
        bool frozenTrigger = false;
        bool move = false;
        bool idle = false;
        bool attack = false;
        bool frozenFlag = false;
    };

    SceneObject* ResolveBody();
    Animator* ResolveAnimator();
    void CaptureRest(SceneObject& target);
    static Parameters Read(Animator& source);
    void Choose(const Parameters& p, bool reshown);
    void EnterFrozen(const Parameters& p);
    bool Released(const Parameters& p) const;
    PoseState Next(const Parameters& p) const;
    void StandUp();
    void Advance(float dt);
    void AdvanceLive(float dt);
    BodyPose MovePose() const;
    BodyPose LungePose() const;
    BodyPose FallenPose() const;
    void Apply(SceneObject& target);

    PoseState _state = PoseState::Idle;
    PoseState _beforeFrozen = PoseState::Idle;
    BodyPose _pose;
    BodyPose _applied;
    BodyPose _fallFrom;
    float _moveWeight = 0.0f;
    float _attackWeight = 0.0f;
    float _movePhase = 0.0f;
    float _attackPhase = 0.0f;
    float _fallProgress = 0.0f;
    float _frozenFor = 0.0f;
    bool _frozenAttack = false;
    bool _frozenByFlag = false;
    bool _bodyShown = true;
    ObjectId _restOf = NoObject;
    Vec3 _restPosition{0.0f};
    Quat _restRotation = math::Identity();
};

} // namespace engine
