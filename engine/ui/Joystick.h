#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/ui/AxisOptions.h"
#include "engine/ui/JoystickType.h"

namespace engine {

class TypeBuilder;

// The on-screen stick. A finger that lands inside its area drags a knob up to `radius` away from the
// stick's centre; the knob's offset over the radius is the stick's value, zero again once the finger
// lifts. Places and lengths are authored in reference pixels of the canvas above it (the default
// portrait canvas when there is none). The stick reads the fingers as soon as they are sampled, so
// its values are this frame's for every component.
class Joystick : public Component {
public:
    // Where the stick rests, and its reach.
    Vec2 center{270.0f, 220.0f};
    float radius = 100.0f;
    // Floating and dynamic sticks start where a finger lands inside this rectangle.
    Vec2 zoneMin{0.0f, 0.0f};
    Vec2 zoneMax{540.0f, 960.0f};
    // Offsets shorter than this fraction of the radius read as zero.
    float deadZone = 0.0f;
    AxisOptions axisOptions = AxisOptions::Both;
    // Round the axis value to a whole step (-1, 0 or 1).
    bool snapX = false;
    bool snapY = false;
    JoystickType joystickType = JoystickType::Fixed;

    // The two axis values, scaled back to length 1 when snapping makes a diagonal longer.
    Vec2 Direction() const;
    float Horizontal() const;
    float Vertical() const;

    void SetMode(JoystickType mode);

    bool isHeld() const { return _fingerId >= 0; }
    int fingerId() const { return _fingerId; }
    // Screen pixels: the stick's centre now, its radius, the knob and the area it covers.
    Vec2 screenCenter() const;
    float screenRadius() const;
    Vec2 handlePosition() const { return screenCenter() + _input * screenRadius(); }
    Rect screenRect() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder& t);

private:
    void OnTouchesSampled();
    bool Accepts(const Vec2& screenPoint) const;
    void Track(const Vec2& screenPoint);
    void Release();
    Vec2 ToScreen(const Vec2& referencePoint) const;
    float Snap(float value, bool snap) const;

    int _fingerId = -1;
    Vec2 _center{0.0f}; // screen pixels, while held
    Vec2 _input{0.0f};
};

} // namespace engine
