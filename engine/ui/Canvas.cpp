#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/UiPointer.h"

namespace engine {

namespace {
Vec2 Ratios(const Vec2& referenceResolution, const Vec2& screenSize) {
    return screenSize / glm::max(referenceResolution, Vec2(1.0f));
}
} // namespace

Vec2 Canvas::ScreenSize() {
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Vec2 Canvas::ScalePoint(const Vec2& referenceResolution, const Vec2& referencePoint) {
    return ScalePoint(referenceResolution, referencePoint, ScreenSize());
}

float Canvas::ScaleLength(const Vec2& referenceResolution, float referenceLength) {
    return ScaleLength(referenceResolution, referenceLength, ScreenSize());
}

Vec2 Canvas::ScalePoint(const Vec2& referenceResolution, const Vec2& referencePoint, const Vec2& screenSize) {
    return referencePoint * Ratios(referenceResolution, screenSize);
}

float Canvas::ScaleLength(const Vec2& referenceResolution, float referenceLength, const Vec2& screenSize) {
    const Vec2 ratios = Ratios(referenceResolution, screenSize);
    return referenceLength * std::min(ratios.x, ratios.y);
}

Canvas* Canvas::Of(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

void Canvas::Awake() {
    gameObject().world().GetService<UiPointer>();
}

void Canvas::Describe(TypeBuilder& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution).Above(0).Unit("px");
}

} // namespace engine
