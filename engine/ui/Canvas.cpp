/*
 * Computes the one factor between canvas units and screen pixels and applies it to points and
 * lengths. The conversions end in FactorFor, fed by a canvas's own settings or, for a null canvas,
 * by the defaults.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

namespace {
float FactorFor(const Vec2& referenceResolution, ScreenMatchMode mode, float match, const Vec2& screenSize) {
    // Sizes below 1 are raised to 1, which keeps the division and the logarithms below finite.
    const Vec2 ratios = glm::max(screenSize, Vec2(1.0f)) / glm::max(referenceResolution, Vec2(1.0f));
    // With reference 540x960 on a 1080x2400 screen the ratios are 2 and 2.5: Expand takes 2, for a
    // 540x1200 canvas, and Shrink 2.5, for 432x960.
    switch (mode) {
    case ScreenMatchMode::Expand:
        return std::min(ratios.x, ratios.y);
    case ScreenMatchMode::Shrink:
        return std::max(ratios.x, ratios.y);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const float weight = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms weighs doubling and halving evenly: ratios 2 and 0.5 at weight 0.5 give
    // 1, where a plain average gives 1.25.
    return std::exp2(std::log2(ratios.x) * (1.0f - weight) + std::log2(ratios.y) * weight);
}
} // namespace

float Canvas::ScaleFactor(const Vec2& screenSize) const {
    return FactorFor(referenceResolution, screenMatchMode, matchWidthOrHeight, screenSize);
}

Vec2 Canvas::ScreenSize() {
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Vec2 Canvas::ScalePoint(const Canvas* canvas, const Vec2& canvasPoint, const Vec2& screenSize) {
    return canvasPoint * ScaleLength(canvas, 1.0f, screenSize);
}

float Canvas::ScaleLength(const Canvas* canvas, float canvasLength, const Vec2& screenSize) {
    const float factor =
        canvas != nullptr ? canvas->ScaleFactor(screenSize)
                          : FactorFor(kDefaultReferenceResolution, ScreenMatchMode::Expand, 0.0f, screenSize);
    return canvasLength * factor;
}

Canvas* Canvas::Of(const SceneObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

void Canvas::Describe(TypeBuilder& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution).Above(0).Unit("px");
    t.Field("screenMatchMode", &Canvas::screenMatchMode);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight).InRange(0.0, 1.0);
}

} // namespace engine
