#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class SceneObject;
class TypeBuilder;

// A screen-space interface canvas. Its elements are authored in pixels of a portrait reference
// resolution and scaled to the real screen: a point scales per axis, so placement follows the
// screen's edges; a length by the smaller axis ratio, so circles stay round and on screen.
class Canvas : public Component {
public:
    static inline const Vec2 kDefaultReferenceResolution{540.0f, 960.0f};

    Vec2 referenceResolution = kDefaultReferenceResolution;

    Vec2 ToScreenPoint(const Vec2& referencePoint) const {
        return ScalePoint(referenceResolution, referencePoint);
    }
    float ToScreenLength(float referenceLength) const {
        return ScaleLength(referenceResolution, referenceLength);
    }

    // On the current Screen.
    static Vec2 ScalePoint(const Vec2& referenceResolution, const Vec2& referencePoint);
    static float ScaleLength(const Vec2& referenceResolution, float referenceLength);
    // On a screen of `screenSize` pixels, for drawing into a target other than the Screen.
    static Vec2 ScalePoint(const Vec2& referenceResolution, const Vec2& referencePoint,
                           const Vec2& screenSize);
    static float ScaleLength(const Vec2& referenceResolution, float referenceLength, const Vec2& screenSize);
    // The current Screen's size in pixels.
    static Vec2 ScreenSize();
    // The nearest canvas on `object` or above it, or null.
    static Canvas* Of(const SceneObject& object);

    // Starts sorting taps between the interface and the game (UiPointer).
    void Awake() override;

    static void Describe(TypeBuilder& t);
};

} // namespace engine
