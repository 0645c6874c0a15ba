/*
 * Turns an animator's parameters into a procedural placement of a character's body, once per
 * frame. LateUpdate drives it: the parameters are read into a snapshot, a state is chosen from
 * that snapshot, time moves the blend weights, phases or fall on, and the resulting offset is
 * written over the rest placement. States switch at once, and smoothness comes from the weights
 * and the fall progress. The rest placement must be captured before the first offset is written,
 * or the offset would become part of it.
 */
#include "engine/animation/AnimatorPose.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265359f;

// Moves `weight` toward 1 or 0 by `step`, never past it.
float Approach(float weight, bool on, float step) {
    return on ? std::min(1.0f, weight + step) : std::max(0.0f, weight - step);
}

// Phase in cycles, kept in 0..1 so that long runs keep their precision.
float AdvancePhase(float phase, float cyclesPerSecond, float dt) {
    // Subtracting the floor wraps both ways: 0.9 + 1.6 * 0.1 = 1.06 becomes 0.06, and -0.1 becomes
    // 0.9.
    const float next = phase + cyclesPerSecond * dt;
    return next - std::floor(next);
}

} // namespace

void AnimatorPose::LateUpdate() {
    SceneObject* target = ResolveBody();
    Animator* source = ResolveAnimator();
    // Leaving before Read keeps the triggers pending in the animator until there is a body to
    // pose.
    if (target == nullptr || source == nullptr) {
        return;
    }
    // Comes before the shown check: for a new body it also sets _bodyShown, so a change of body
    // does not count as being shown again.
    CaptureRest(*target);
    const bool shown = target->activeInHierarchy();
    const bool reshown = shown && !_bodyShown;
    _bodyShown = shown;
    Choose(Read(*source), reshown);
    Advance(Time::deltaTime());
    Apply(*target);
}

SceneObject* AnimatorPose::ResolveBody() {
    if (!body.wasAssigned()) {
        // With no such child the field stays unset, and the search runs again next frame.
        if (Transform* child = transform().Find("Body")) {
            body = &child->gameObject();
        }
    }
    return body.get();
}

Animator* AnimatorPose::ResolveAnimator() {
    if (!animator.wasAssigned()) {
        animator = GetComponent<Animator>();
    }
    return animator.get();
}

// The authored placement of the body is the rest pose every other pose is an offset from.
void AnimatorPose::CaptureRest(SceneObject& target) {
    // Captured once per body, because later its local placement already includes a pose.
    if (_restOf == target.id()) {
        return;
    }
    _restOf = target.id();
    _restPosition = target.transform().localPosition();
    _restRotation = target.transform().localRotation();
    _bodyShown = target.activeInHierarchy();
    _applied = BodyPose{};
}

AnimatorPose::Parameters AnimatorPose::Read(Animator& source) {
    static const Animator::Parameter kDie = Animator::Id("die");
    static const Animator::Parameter kFrozen = Animator::Id("frozen");
    static const Animator::Parameter kMove = Animator::Id("move");
    static const Animator::Parameter kIdle = Animator::Id("idle");
    static const Animator::Parameter kIsAttack = Animator::Id("isAttack");
    Parameters p;
    // All four triggers are consumed even if the state ignores them, so a "move" set while the
    // character lies dead is lost rather than acted on later.
    p.die = source.ConsumeTrigger(kDie);
    p.frozenTrigger = source.ConsumeTrigger(kFrozen);
    p.move = source.ConsumeTrigger(kMove);
    p.idle = source.ConsumeTrigger(kIdle);
    p.attack = source.GetBool(kIsAttack);
    p.frozenFlag = source.GetBool(kFrozen);
    return p;
}

void AnimatorPose::Choose(const Parameters& p, bool reshown) {
    if (p.die) {
        // The fall starts from the pose shown now, so dying in mid-lunge does not snap upright
        // first. Another "die" restarts it from there.
        _fallFrom = _pose;
        _fallProgress = 0.0f;
        _state = PoseState::Dead;
        return;
    }
    if (_state == PoseState::Dead) {
        if (!reshown) {
            return;
        }
        StandUp();
    }
    // The flag enters the state only when it goes up; while it stays up, Released decides.
    if (p.frozenTrigger || (p.frozenFlag && !_frozenByFlag)) {
        EnterFrozen(p);
        return;
    }
    if (_state == PoseState::Frozen && !Released(p)) {
        return;
    }
    _frozenByFlag = false;
    _state = Next(p);
}

void AnimatorPose::EnterFrozen(const Parameters& p) {
    // Freezing again restarts the hold time but keeps the state to return to.
    if (_state != PoseState::Frozen) {
        _beforeFrozen = _state;
    }
    _state = PoseState::Frozen;
    _frozenFor = 0.0f;
    _frozenAttack = p.attack;
    _frozenByFlag = p.frozenFlag;
}

bool AnimatorPose::Released(const Parameters& p) const {
    if (_frozenByFlag) {
        return !p.frozenFlag;
    }
    // Either change of "isAttack" releases a triggered freeze, its end as well as its start.
    if (p.move || p.idle || p.attack != _frozenAttack) {
        return true;
    }
    return frozenHold > 0.0f && _frozenFor >= frozenHold;
}

PoseState AnimatorPose::Next(const Parameters& p) const {
    if (p.attack) {
        return PoseState::Attack;
    }
    if (p.move) {
        return PoseState::Move;
    }
    if (p.idle) {
        return PoseState::Idle;
    }
    const PoseState current = _state == PoseState::Frozen ? _beforeFrozen : _state;
    // An attack that ends without a new destination leaves the character standing.
    return current == PoseState::Attack ? PoseState::Idle : current;
}

// Back on its feet at once: the body was out of sight while it lay down.
void AnimatorPose::StandUp() {
    _state = PoseState::Idle;
    _pose = BodyPose{};
    _moveWeight = 0.0f;
    _attackWeight = 0.0f;
    _movePhase = 0.0f;
    _attackPhase = 0.0f;
    _fallProgress = 0.0f;
}

void AnimatorPose::Advance(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    if (_state == PoseState::Frozen) {
        // Weights and phases stay untouched, so the motion goes on from the same point after
        // release.
        _frozenFor += dt;
        return;
    }
    if (_state == PoseState::Dead) {
        // With a fallTime of 0.45, 0.225 s gives progress 0.5, squared 0.25: from upright, 22.5 of
        // 90 degrees.
        _fallProgress = fallTime > 0.0f ? std::min(1.0f, _fallProgress + dt / fallTime) : 1.0f;
        // Falls slowly at first, then faster, as a body tipping over does.
        _pose = BodyPose::Lerp(_fallFrom, FallenPose(), _fallProgress * _fallProgress);
        return;
    }
    AdvanceLive(dt);
}

void AnimatorPose::AdvanceLive(float dt) {
    // A frame of 0.03 s with a blendTime of 0.15 moves each weight by 0.2, so a full fade takes
    // five. One pose fades out while the other fades in, and their offsets add up.
    const float step = blendTime > 0.0f ? dt / blendTime : 1.0f;
    _moveWeight = Approach(_moveWeight, _state == PoseState::Move, step);
    _attackWeight = Approach(_attackWeight, _state == PoseState::Attack, step);
    // A pose that has faded out starts its cycle from the beginning next time.
    _movePhase = _moveWeight > 0.0f ? AdvancePhase(_movePhase, bobRate, dt) : 0.0f;
    _attackPhase = _attackWeight > 0.0f ? AdvancePhase(_attackPhase, lungeRate, dt) : 0.0f;
    _pose = MovePose() * _moveWeight + LungePose() * _attackWeight;
}

BodyPose AnimatorPose::MovePose() const {
    const float angle = 2.0f * kPi * _movePhase;
    // Twice the angle gives two hops per sway: phases 0.25 and 0.75 are both at full height,
    // rolled to opposite sides, and 0 and 0.5 are on the ground.
    const float hop = 0.5f - 0.5f * std::cos(2.0f * angle);
    return {{0.0f, bobHeight * hop, 0.0f}, {moveLean, 0.0f, swayDegrees * std::sin(angle)}};
}

BodyPose AnimatorPose::LungePose() const {
    // The square is 0 at both ends of the cycle, so the wrap from 1 to 0 does not show; phase 0.25
    // gives half the reach.
    const float reach = std::sin(kPi * _attackPhase);
    const float s = reach * reach;
    return {{0.0f, 0.0f, lungeDistance * s}, {lungeLean * s, 0.0f, 0.0f}};
}

BodyPose AnimatorPose::FallenPose() const {
    return {{0.0f, -fallSink, 0.0f}, {fallDegrees, 0.0f, 0.0f}};
}

// Writes the body's placement only when the pose changed, so a character at rest does not count
// as moved for the placement caches.
void AnimatorPose::Apply(SceneObject& target) {
    if (_pose == _applied) {
        return;
    }
    _applied = _pose;
    Transform& t = target.transform();
    t.setLocalPosition(_restPosition + _pose.offset);
    // The pose's turn is applied after the rest rotation, so it leans about the parent's axes even
    // if the body rests turned.
    t.setLocalRotation(math::FromEulerDegrees(_pose.degrees) * _restRotation);
}

void AnimatorPose::Describe(TypeBuilder& t) {
    t.Field("body", &AnimatorPose::body);
    t.Field("animator", &AnimatorPose::animator);
    // Zero is allowed for blendTime and fallTime and means an instant change, since the code
    // divides only by positive values.
    t.Field("blendTime", &AnimatorPose::blendTime).AtLeast(0).Unit("s");
    t.Field("bobHeight", &AnimatorPose::bobHeight).Unit("wu");
    t.Field("bobRate", &AnimatorPose::bobRate).Unit("strides/s");
    t.Field("swayDegrees", &AnimatorPose::swayDegrees).Unit("degrees");
    t.Field("moveLean", &AnimatorPose::moveLean).Unit("degrees");
    t.Field("lungeDistance", &AnimatorPose::lungeDistance).Unit("wu");
    t.Field("lungeLean", &AnimatorPose::lungeLean).Unit("degrees");
    t.Field("lungeRate", &AnimatorPose::lungeRate).Unit("lunges/s");
    t.Field("fallDegrees", &AnimatorPose::fallDegrees).Unit("degrees");
    t.Field("fallTime", &AnimatorPose::fallTime).AtLeast(0).Unit("s");
    t.Field("fallSink", &AnimatorPose::fallSink).Unit("wu");
    t.Field("frozenHold", &AnimatorPose::frozenHold).Unit("s");
}

} // namespace engine
