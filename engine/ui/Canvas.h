#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/ScreenMatchMode.h"

namespace engine {

class SceneObject;
class TypeBuilder;

// A screen-space interface canvas. Its elements are authored in pixels of a portrait reference
// resolution and scaled to the real screen by one factor for both axes, so circles stay round and
// text keeps its proportions on any screen shape. The canvas rectangle is the screen divided by that
// factor: on a screen of another shape it is wider or taller than the reference, and elements stay
// with the edges they are anchored to.
class Canvas : public Component {
public:
    static inline const Vec2 kDefaultReferenceResolution{540.0f, 960.0f};

    Vec2 referenceResolution = kDefaultReferenceResolution;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    // With MatchWidthOrHeight: 0 follows the width, 1 the height.
    float matchWidthOrHeight = 0.0f;

    // Screen pixels per canvas unit on a screen of `screenSize` pixels.
    float ScaleFactor(const Vec2& screenSize) const;
    // The canvas rectangle's size in canvas units on such a screen (origin bottom-left).
    Vec2 Size(const Vec2& screenSize) const { return screenSize / ScaleFactor(screenSize); }
    // On the current Screen.
    Vec2 size() const { return Size(ScreenSize()); }
    Vec2 ToScreenPoint(const Vec2& canvasPoint) const { return ScalePoint(this, canvasPoint); }
    float ToScreenLength(float canvasLength) const { return ScaleLength(this, canvasLength); }

    // From canvas units to screen pixels; a missing canvas scales as a default one would.
    static Vec2 ScalePoint(const Canvas* canvas, const Vec2& canvasPoint, const Vec2& screenSize);
    static float ScaleLength(const Canvas* canvas, float canvasLength, const Vec2& screenSize);
    static Vec2 ScalePoint(const Canvas* canvas, const Vec2& canvasPoint) {
        return ScalePoint(canvas, canvasPoint, ScreenSize());
    }
    static float ScaleLength(const Canvas* canvas, float canvasLength) {
        return ScaleLength(canvas, canvasLength, ScreenSize());
    }
    // The current Screen's size in pixels.
    static Vec2 ScreenSize();
    // The nearest canvas on `object` or above it, or null.
    static Canvas* Of(const SceneObject& object);

    static void Describe(TypeBuilder& t);
};

} // namespace engine
