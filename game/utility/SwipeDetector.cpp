/*
 * Follows touches and raises a unit direction once a finger has moved far enough along one axis.
 * Update records the start and latest positions, DetectSwipe picks the axis, and Raise reports it
 * and moves the start.
 */
#include "game/utility/SwipeDetector.h"

#include <cmath>

#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "game/utility/InputHelper.h"

namespace game::utility {

void SwipeDetector::Update() {
    for (const engine::Touch& touch : InputHelper::GetTouches()) {
        if (touch.phase == engine::TouchPhase::Began) {
            // Both ends start at the touch, so a tap without movement measures zero.
            fingerUpPos = touch.position;
            fingerDownPos = touch.position;
        }
        const bool dragging = touch.phase == engine::TouchPhase::Moved && !detectSwipeAfterRelease;
        if (dragging || touch.phase == engine::TouchPhase::Ended) {
            fingerDownPos = touch.position;
            DetectSwipe();
            return;
        }
    }
}

void SwipeDetector::DetectSwipe() {
    // fingerUpPos holds the start of the stroke and fingerDownPos its latest point.
    const float dy = fingerDownPos.y - fingerUpPos.y;
    const float dx = fingerDownPos.x - fingerUpPos.x;
    // The larger axis wins and must exceed the threshold. At 20, a move of (30, -50) gives (0,
    // -1), while an exact diagonal such as (30, 30) gives nothing.
    if (std::abs(dy) > SWIPE_THRESHOLD && std::abs(dy) > std::abs(dx)) {
        Raise(engine::Vec2(0.0f, dy > 0.0f ? 1.0f : -1.0f));
    } else if (std::abs(dx) > SWIPE_THRESHOLD && std::abs(dx) > std::abs(dy)) {
        Raise(engine::Vec2(dx > 0.0f ? 1.0f : -1.0f, 0.0f));
    }
}

void SwipeDetector::Raise(const engine::Vec2& direction) {
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("swipe", {{"direction", {direction.x, direction.y}},
                                      {"start", {fingerUpPos.x, fingerUpPos.y}},
                                      {"end", {fingerDownPos.x, fingerDownPos.y}},
                                      {"object", nullptr}});
    }
    if (auto* channel = onSwipe.get()) {
        channel->Raise(direction);
    }
    // Measuring restarts here, so a drag going 25 px right per update reports (1, 0) each time at
    // a threshold of 20.
    fingerUpPos = fingerDownPos;
}

void SwipeDetector::Describe(engine::TypeBuilder& t) {
    t.Field("detectSwipeAfterRelease", &SwipeDetector::detectSwipeAfterRelease);
    t.Field("SWIPE_THRESHOLD", &SwipeDetector::SWIPE_THRESHOLD).AtLeast(0).Unit("px");
    t.Field("onSwipe", &SwipeDetector::onSwipe);
    t.Validate([](engine::Object& self, engine::FieldLoader& loader) {
        engine::RequireAssigned(loader, static_cast<const SwipeDetector&>(self).onSwipe.wasAssigned(),
                                "onSwipe");
    });
}

} // namespace game::utility
