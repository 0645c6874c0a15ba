/*
 * Turns touches into a stick value. Every input sample runs OnTouchesSampled, which follows the
 * held finger or looks for a new one; Track then stores the offset in _input, at most 1 long, and
 * the axis getters apply the axis choice and snapping on reading. _fingerId alone tells whether
 * the stick is held, and _center counts only while it is. Track registers the stick's area with
 * PointerOverInterface and Release removes it.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerOverInterface.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/Canvas.h"

namespace engine {

float Joystick::Snap(float value, bool snap) const {
    // std::round takes halves away from zero: 0.5 becomes 1, -0.5 becomes -1 and 0.49 becomes 0.
    return snap ? std::round(value) : value;
}

float Joystick::Horizontal() const {
    return HasFlags(axisOptions, AxisOptions::Horizontal) ? Snap(_input.x, snapX) : 0.0f;
}

float Joystick::Vertical() const {
    return HasFlags(axisOptions, AxisOptions::Vertical) ? Snap(_input.y, snapY) : 0.0f;
}

Vec2 Joystick::Direction() const {
    const Vec2 direction(Horizontal(), Vertical());
    const float length = glm::length(direction);
    // With both axes snapped, (0.7, 0.7) reads as (1, 1), 1.41 long, and comes back as about
    // (0.71, 0.71).
    return length > 1.0f ? direction / length : direction;
}

void Joystick::SetMode(JoystickType mode) {
    joystickType = mode;
}

Vec2 Joystick::ToScreen(const Vec2& referencePoint) const {
    return Canvas::ScalePoint(Canvas::Of(gameObject()), referencePoint);
}

Vec2 Joystick::screenCenter() const {
    // _center is already in screen pixels, while the authored center still needs scaling.
    return isHeld() ? _center : ToScreen(center);
}

float Joystick::screenRadius() const {
    return Canvas::ScaleLength(Canvas::Of(gameObject()), radius);
}

Rect Joystick::screenRect() const {
    const float r = screenRadius();
    return Rect::FromCenter(screenCenter(), Vec2(r, r));
}

void Joystick::OnEnable() {
    gameObject().world().GetService<InputSystem>().OnSampled().Add(this, &Joystick::OnTouchesSampled);
}

void Joystick::OnDisable() {
    // No samples arrive after unsubscribing, so a finger still held would never be let go.
    Release();
    if (auto* input = gameObject().world().FindService<InputSystem>()) {
        input->OnSampled().Remove(this, &Joystick::OnTouchesSampled);
    }
}

bool Joystick::Accepts(const Vec2& screenPoint) const {
    if (joystickType == JoystickType::Fixed) {
        return glm::length(screenPoint - ToScreen(center)) <= screenRadius();
    }
    return Rect{ToScreen(zoneMin), ToScreen(zoneMax)}.Contains(screenPoint);
}

void Joystick::OnTouchesSampled() {
    InputSystem& input = gameObject().world().GetService<InputSystem>();
    if (isHeld()) {
        const Touch* touch = input.FindTouch(_fingerId);
        // A finger missing from the input counts as lifted. After the release the search below
        // still runs, so another finger landing in the same sample can take the stick.
        if (touch == nullptr || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
            Release();
        } else {
            Track(touch->position);
            return;
        }
    }
    const auto& pointer = gameObject().world().GetService<PointerOverInterface>();
    for (const Touch& touch : input.touches()) {
        // A finger already on another element belongs to it.
        if (touch.phase != TouchPhase::Began || !Accepts(touch.position) ||
            pointer.IsPointOverInterface(touch.position)) {
            continue;
        }
        _fingerId = touch.fingerId;
        // A fixed stick keeps its centre, so landing half a radius to the right reads 0.5 at once;
        // the other types start at zero under the finger.
        _center = joystickType == JoystickType::Fixed ? ToScreen(center) : touch.position;
        Track(touch.position);
        return;
    }
}

void Joystick::Track(const Vec2& screenPoint) {
    const float r = screenRadius();
    Vec2 offset = r > 0.0f ? (screenPoint - _center) / r : Vec2(0.0f);
    // Switched-off axes are cleared before measuring, so movement along them neither uses up the
    // reach nor drags a dynamic centre.
    if (!HasFlags(axisOptions, AxisOptions::Horizontal)) {
        offset.x = 0.0f;
    }
    if (!HasFlags(axisOptions, AxisOptions::Vertical)) {
        offset.y = 0.0f;
    }
    const float length = glm::length(offset);
    if (length > 1.0f) {
        if (joystickType == JoystickType::Dynamic) {
            // Pulls the centre along until the finger is on the rim: with r = 100 and the finger
            // 150 to the right, the centre moves 50 right.
            _center += offset / length * (length - 1.0f) * r;
        }
        offset /= length;
    }
    // Uses the length from before the clamp and does not rescale: with deadZone 0.2, 0.19 reads 0
    // and 0.2 stays 0.2.
    _input = length < deadZone ? Vec2(0.0f) : offset;
    gameObject().world().GetService<PointerOverInterface>().Register(this, screenRect());
}

void Joystick::Release() {
    if (!isHeld()) {
        return;
    }
    _fingerId = -1;
    _input = Vec2(0.0f);
    if (auto* pointer = gameObject().world().FindService<PointerOverInterface>()) {
        pointer->Unregister(this);
    }
}

void Joystick::Describe(TypeBuilder& t) {
    t.Field("center", &Joystick::center).Unit("canvas units");
    t.Field("radius", &Joystick::radius).Unit("canvas units");
    t.Field("zoneMin", &Joystick::zoneMin).Unit("canvas units");
    t.Field("zoneMax", &Joystick::zoneMax).Unit("canvas units");
    t.Field("deadZone", &Joystick::deadZone).InRange(0, 1);
    t.Field("axisOptions", &Joystick::axisOptions);
    t.Field("snapX", &Joystick::snapX);
    t.Field("snapY", &Joystick::snapY);
    t.Field("joystickType", &Joystick::joystickType);
    t.Operation("SetMode", &Joystick::SetMode);
}

} // namespace engine
