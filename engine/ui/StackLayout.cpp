/*
 * Measures the eligible children along one axis, then walks them again from the leading edge,
 * overwriting each one's anchors, pivot and anchoredPosition on every LateUpdate; sizes come from
 * sizeDelta alone, so local scale is ignored.
 */
#include "engine/ui/StackLayout.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void StackLayout::Arrange() {
    std::vector<RectTransform*> items;
    for (const Transform* child : transform().children()) {
        SceneObject& object = child->gameObject();
        if (object.activeSelf() && !object.isBeingDestroyed()) {
            if (auto* rect = object.GetComponent<RectTransform>()) {
                items.push_back(rect);
            }
        }
    }
    const int axis = horizontal ? 0 : 1;
    float total = 0.0f;
    for (const RectTransform* item : items) {
        total += item->sizeDelta[axis];
    }
    // size() is unsigned, so without the empty check 0 - 1 would wrap to a huge gap count.
    total += spacing * static_cast<float>(items.empty() ? 0 : items.size() - 1);
    // From the first item's leading edge: left for a row, top for a column.
    float edge = horizontal ? -total * 0.5f : total * 0.5f;
    // Two items of 100 with spacing 16 total 216: a column starts at 108 and the middles land at
    // 58 and -58.
    for (RectTransform* item : items) {
        item->anchorMin = item->anchorMax = item->pivot = Vec2(0.5f);
        const float size = item->sizeDelta[axis];
        const float middle = horizontal ? edge + size * 0.5f : edge - size * 0.5f;
        item->anchoredPosition = horizontal ? Vec2(middle, 0.0f) : Vec2(0.0f, middle);
        edge += (horizontal ? 1.0f : -1.0f) * (size + spacing);
    }
}

void StackLayout::LateUpdate() {
    Arrange();
}

void StackLayout::Describe(TypeBuilder& t) {
    t.Field("horizontal", &StackLayout::horizontal);
    t.Field("spacing", &StackLayout::spacing).Unit("reference px");
}

} // namespace engine
