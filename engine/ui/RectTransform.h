#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectSpace.h"

namespace engine {

class SceneObject;
class TypeBuilder;

// The rectangle of an interface element, laid out in its parent's rectangle.
//
// Units: an element's units are its parent's units times its Transform's local scale (x, y); the
// nearest Canvas's units are reference pixels (its rectangle is 0,0 to the screen's size over the
// canvas's one scale factor, origin bottom-left), and the canvas maps them to screen pixels.
//
// Layout, all in the parent's units:
//   size            = parent size * (anchorMax - anchorMin) + sizeDelta
//   anchor point    = parent.min + parent size * (anchorMin + (anchorMax - anchorMin) * pivot)
//   pivot position  = anchor point + anchoredPosition
// and the element covers pivot position + localScale * [-pivot * size, (1 - pivot) * size].
// So with anchorMin = anchorMax = (0, 0) under a canvas, anchoredPosition (x, y) puts the pivot at
// reference pixel (x, y), which lands on screen pixel (x, y) times the canvas's scale factor.
//
// The parent is the nearest object above with a RectTransform or a Canvas; objects in between
// without either pass their parent's rectangle through. With no canvas above, the top of the chain
// is an empty rectangle at the origin. The Transform's local position and rotation are not used.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f};

    // The local rectangle, around the pivot, in this element's own units.
    Rect rect() const;
    // This element's rectangle and its map to canvas units, through the parent chain.
    RectSpace space() const;
    // In reference pixels of the nearest canvas, origin bottom-left.
    Rect canvasRect() const { return space().canvasRect(); }
    // In pixels of a screen of the given size (by default the current Screen), origin bottom-left.
    Rect screenRect() const;
    Rect screenRect(int screenWidth, int screenHeight) const;

    // Re-parents this element. With worldPositionStays its pivot stays on the same canvas point and
    // its scale on canvas stays the same (anchoredPosition and the local scale are recomputed), as
    // the Transform keeps its world placement; without, its layout values are kept as they are.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // The space of this element when its parent's space is `parent`.
    RectSpace Place(const RectSpace& parent) const;
    // The space an object gives its children: a canvas's own, a RectTransform's placement, or the
    // parent's passed through.
    static RectSpace SpaceOf(const SceneObject& object);
    // The same on a screen of `screenSize` pixels, whose shape sets the canvas rectangle.
    static RectSpace SpaceOf(const SceneObject& object, const Vec2& screenSize);

    static void Describe(TypeBuilder& t);

private:
    Vec2 AnchorPoint(const Rect& parentRect) const;
};

} // namespace engine
