#pragma once

#include "engine/assets/EventChannel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/input/SwipeDataEvent.h"
#include "game/input/SwipeDirection.h"

namespace engine {
class FieldLoader;
class TypeBuilder;
} // namespace engine

namespace game {

// Turns one press and release of the first touch into at most one swipe in one of four
// directions: raises that direction's channel, then the record channel, and logs the record. The
// object under the finger at the press (a ray from the main camera) travels with the record.
// Only the frames of the press and of the release count; movement in between is not looked at.
class SwipeDetector : public engine::Component {
public:
    engine::Ref<engine::EventChannel<>> swipeUp;
    engine::Ref<engine::EventChannel<>> swipeLeft;
    engine::Ref<engine::EventChannel<>> swipeRight;
    engine::Ref<engine::EventChannel<>> swipeDown;
    engine::Ref<SwipeDataEvent> onSwipe;
    // A swipe moves further than this on at least one axis.
    float minDistanceForSwipe = 20.0f;

    void Update() override;

    static void Describe(engine::TypeBuilder& t);
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

private:
    void DetectSwipe();
    bool SwipeDistanceCheckMet() const;
    bool IsVerticalSwipe() const;
    float VerticalMovementDistance() const;
    float HorizontalMovementDistance() const;
    static engine::SceneObject* ObjectUnderPointer(const engine::Vec2& screenPoint);
    void SendSwipe(SwipeDirection direction);

    // At the press both hold the press point; at the release the first takes the release point.
    engine::Vec2 _fingerDownPosition{0.0f};
    engine::Vec2 _fingerUpPosition{0.0f};
    engine::Ref<engine::SceneObject> _affectedObject;
};

} // namespace game
