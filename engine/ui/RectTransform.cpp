/*
 * Turns anchors, pivot, size and local scale into a local rectangle plus a map to canvas units. A
 * query recurses up the Transform parents until it meets a Canvas or runs out of parents, then
 * places each element on the way back, so results follow the current field values and nothing is
 * cached. The screen size travels through the whole recursion because it shapes the canvas
 * rectangle. SetParent runs the same arithmetic backwards to recover the layout values from a
 * saved placement.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vec2 SafeDivide(const Vec2& v, const Vec2& by) {
    // A zero divisor gives 0 instead of infinity or NaN, so re-parenting under an element scaled
    // to zero still stores finite values.
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, by.x), div(v.y, by.y)};
}

RectSpace ParentSpaceOf(const SceneObject& object, const Vec2& screenSize) {
    const Transform* parent = object.transform().parent();
    return parent != nullptr ? RectTransform::SpaceOf(parent->gameObject(), screenSize) : RectSpace{};
}

RectSpace ParentSpaceOf(const SceneObject& object) {
    return ParentSpaceOf(object, Canvas::ScreenSize());
}
} // namespace

Vec2 RectTransform::AnchorPoint(const Rect& parentRect) const {
    return parentRect.min + parentRect.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

RectSpace RectTransform::Place(const RectSpace& parent) const {
    // Anchors 0 and 1 with sizeDelta -20 in a parent 400 wide give 380; equal anchors leave
    // sizeDelta alone.
    const Vec2 size = parent.rect.size() * (anchorMax - anchorMin) + sizeDelta;
    const Vec2 pivotInParent = AnchorPoint(parent.rect) + anchoredPosition;
    const Vec2 localScale(transform().localScale());
    RectSpace placed;
    placed.origin = parent.ToCanvas(pivotInParent);
    placed.scale = parent.scale * localScale;
    // The pivot is the local origin: width 200 with pivot 0.25 spans -50 to 150.
    placed.rect = Rect{-pivot * size, (Vec2(1.0f) - pivot) * size};
    return placed;
}

RectSpace RectTransform::SpaceOf(const SceneObject& object) {
    return SpaceOf(object, Canvas::ScreenSize());
}

RectSpace RectTransform::SpaceOf(const SceneObject& object, const Vec2& screenSize) {
    // Tested before RectTransform, so a Canvas ends the recursion and a RectTransform on the same
    // object is ignored.
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        return RectSpace{Vec2(0.0f), Vec2(1.0f), Rect{Vec2(0.0f), canvas->Size(screenSize)}};
    }
    const RectSpace parent = ParentSpaceOf(object, screenSize);
    if (const auto* rectTransform = object.GetComponent<RectTransform>()) {
        return rectTransform->Place(parent);
    }
    return parent;
}

Rect RectTransform::rect() const {
    return Place(ParentSpaceOf(gameObject())).rect;
}

RectSpace RectTransform::space() const {
    return SpaceOf(gameObject());
}

Rect RectTransform::screenRect() const {
    const Vec2 screen = Canvas::ScreenSize();
    return screenRect(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

Rect RectTransform::screenRect(int screenWidth, int screenHeight) const {
    const Canvas* canvas = Canvas::Of(gameObject());
    const Vec2 screen(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    const Rect onCanvas = SpaceOf(gameObject(), screen).canvasRect();
    return Rect{Canvas::ScalePoint(canvas, onCanvas.min, screen),
                Canvas::ScalePoint(canvas, onCanvas.max, screen)};
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
    if (!worldPositionStays) {
        transform().SetParent(parent, false);
        return;
    }
    // Must be taken before the move, since space() walks the current parent chain.
    const RectSpace before = space();
    transform().SetParent(parent, true);
    if (transform().parent() != parent) {
        return; // refused (a cycle)
    }
    const RectSpace parentSpace = ParentSpaceOf(gameObject());
    const Vec2 scale = SafeDivide(before.scale, parentSpace.scale);
    transform().setLocalScale(Vec3(scale, transform().localScale().z));
    // Undoes ToCanvas, then the next line removes the anchor point that Place adds: origin 300
    // under a parent at 100 with scale 2 is 100 parent units.
    const Vec2 pivotInParent = SafeDivide(before.origin - parentSpace.origin, parentSpace.scale);
    anchoredPosition = pivotInParent - AnchorPoint(parentSpace.rect);
}

void RectTransform::Describe(TypeBuilder& t) {
    t.Field("anchorMin", &RectTransform::anchorMin).Unit("share of the parent");
    t.Field("anchorMax", &RectTransform::anchorMax).Unit("share of the parent");
    t.Field("pivot", &RectTransform::pivot).Unit("share of the size");
    t.Field("anchoredPosition", &RectTransform::anchoredPosition).Unit("parent units");
    t.Field("sizeDelta", &RectTransform::sizeDelta).Unit("parent units");
}

} // namespace engine
