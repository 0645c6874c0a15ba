/*
 * Update samples the first touch each frame and keeps two points: a press sets both, and the
 * release moves one of them, so their difference is the stroke. DetectSwipe runs at the release,
 * drops strokes that are too short, picks a direction by the longer axis and passes it to
 * SendSwipe, which builds, traces, raises and logs the record. The object hit by the camera ray is
 * looked up at the press and kept in a field until then, because the release may lie over
 * something else.
 */
#include "game/input/SwipeDetector.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace game {

void SwipeDetector::Update() {
    if (engine::Input::touchCount() == 0) {
        return;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        // Both points are set so that whatever an earlier stroke left behind cannot count towards
        // this one.
        _fingerUpPosition = touch.position;
        _fingerDownPosition = touch.position;
        // Assigned on each press, also when the ray finds nothing, so a record never carries the
        // object of an earlier press.
        _affectedObject = ObjectUnderPointer(touch.position);
    }
    if (touch.phase == engine::TouchPhase::Ended) {
        _fingerDownPosition = touch.position;
        DetectSwipe();
    }
}

void SwipeDetector::DetectSwipe() {
    // A tap or a short drag ends here without raising or logging anything.
    if (!SwipeDistanceCheckMet()) {
        return;
    }
    SwipeDirection direction;
    engine::EventChannel<>* channel = nullptr;
    // The longer axis decides and the sign of its difference picks the side. A press at (100, 100)
    // released at (130, 180) moves 30 across and 80 up, so it is vertical and positive: Up.
    if (IsVerticalSwipe()) {
        const bool up = _fingerDownPosition.y - _fingerUpPosition.y > 0.0f;
        direction = up ? SwipeDirection::Up : SwipeDirection::Down;
        channel = up ? swipeUp.get() : swipeDown.get();
    } else {
        const bool right = _fingerDownPosition.x - _fingerUpPosition.x > 0.0f;
        direction = right ? SwipeDirection::Right : SwipeDirection::Left;
        channel = right ? swipeRight.get() : swipeLeft.get();
    }
    // A missing direction channel skips this raise alone; the record below is still sent.
    if (channel != nullptr) {
        channel->Raise();
    }
    SendSwipe(direction);
    _fingerUpPosition = _fingerDownPosition;
}

// Each axis is tested by itself and the comparison is strict. With the default of 20, a move of
// exactly 20 is no swipe, and neither is 15 by 15, although its diagonal length is about 21.
bool SwipeDetector::SwipeDistanceCheckMet() const {
    return VerticalMovementDistance() > minDistanceForSwipe ||
           HorizontalMovementDistance() > minDistanceForSwipe;
}

// An exact diagonal is horizontal.
bool SwipeDetector::IsVerticalSwipe() const {
    return VerticalMovementDistance() > HorizontalMovementDistance();
}

float SwipeDetector::VerticalMovementDistance() const {
    return std::abs(_fingerDownPosition.y - _fingerUpPosition.y);
}

float SwipeDetector::HorizontalMovementDistance() const {
    return std::abs(_fingerDownPosition.x - _fingerUpPosition.x);
}

// Gives null when there is no main camera, when the ray hits nothing, or when the hit has no
// collider; a swipe is still reported then, without an object. The ray has no length limit.
engine::SceneObject* SwipeDetector::ObjectUnderPointer(const engine::Vec2& screenPoint) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return nullptr;
    }
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    const auto hit =
        engine::Physics::Raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity());
    if (!hit || hit->collider == nullptr) {
        return nullptr;
    }
    engine::SceneObject& object = hit->collider->gameObject();
    engine::Log::Info("Swipe Object Hit" + object.name());
    return &object;
}

void SwipeDetector::SendSwipe(SwipeDirection direction) {
    SwipeData data;
    data.StartPosition = _fingerDownPosition;
    data.EndPosition = _fingerUpPosition;
    data.SwipeDirection = direction;
    data.AffectedObject = _affectedObject;
    if (engine::Trace::Enabled()) {
        const engine::SceneObject* object = data.AffectedObject.get();
        // The stroke as drawn: from the press to the release.
        engine::Trace::Emit("swipe",
                            {{"direction", ToString(direction)},
                             {"start", {data.EndPosition.x, data.EndPosition.y}},
                             {"end", {data.StartPosition.x, data.StartPosition.y}},
                             {"object", object != nullptr ? nlohmann::json(object->name()) : nullptr}});
    }
    if (SwipeDataEvent* channel = onSwipe.get()) {
        channel->Raise(data);
    }
    engine::Log::Info(data.ToString());
}

void SwipeDetector::Describe(engine::TypeBuilder& t) {
    t.Field("swipeUp", &SwipeDetector::swipeUp);
    t.Field("swipeLeft", &SwipeDetector::swipeLeft);
    t.Field("swipeRight", &SwipeDetector::swipeRight);
    t.Field("swipeDown", &SwipeDetector::swipeDown);
    t.Field("onSwipe", &SwipeDetector::onSwipe);
    // At 0 a tap without movement is still no swipe, because the distance test is strict.
    t.Field("minDistanceForSwipe", &SwipeDetector::minDistanceForSwipe).AtLeast(0).Unit("px");
    t.Validate(&SwipeDetector::Validate);
}

// Scenes route swipes through these; a detector with a channel missing is refused at load.
void SwipeDetector::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& detector = static_cast<const SwipeDetector&>(self);
    engine::RequireAssigned(loader, detector.swipeUp.wasAssigned(), "swipeUp");
    engine::RequireAssigned(loader, detector.swipeLeft.wasAssigned(), "swipeLeft");
    engine::RequireAssigned(loader, detector.swipeRight.wasAssigned(), "swipeRight");
    engine::RequireAssigned(loader, detector.swipeDown.wasAssigned(), "swipeDown");
    engine::RequireAssigned(loader, detector.onSwipe.wasAssigned(), "onSwipe");
}

} // namespace game
