#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectSpace.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// One interface element met by WalkUi: where it is and what its canvas groups make of it.
struct UiNode {
    const SceneObject& object;
    const Canvas& canvas;
    const RectSpace& space;
    const CanvasGroup::Effect& group;
};

namespace detail {
template <class Visit>
void WalkUiObject(const SceneObject& object, const Canvas* canvas, const RectSpace& parentSpace,
                  const CanvasGroup::Effect& parentGroup, Visit& visit) {
    if (!object.activeInHierarchy() || object.isBeingDestroyed()) {
        return;
    }
    RectSpace space = parentSpace;
    if (const auto* own = object.GetComponent<Canvas>()) {
        canvas = own;
        space = RectTransform::SpaceOf(object);
    } else if (const auto* rectTransform = object.GetComponent<RectTransform>()) {
        space = rectTransform->Place(parentSpace);
    }
    CanvasGroup::Effect group = parentGroup;
    if (const auto* own = object.GetComponent<CanvasGroup>(); own != nullptr && own->enabled()) {
        const CanvasGroup::Effect above = own->ignoreParentGroups ? CanvasGroup::Effect{} : parentGroup;
        group.alpha = above.alpha * std::clamp(own->alpha, 0.0f, 1.0f);
        group.interactable = above.interactable && own->interactable;
        group.blocksRaycasts = above.blocksRaycasts && own->blocksRaycasts;
    }
    if (canvas != nullptr) {
        visit(UiNode{object, *canvas, space, group});
    }
    for (const Transform* child : object.transform().children()) {
        WalkUiObject(child->gameObject(), canvas, space, group, visit);
    }
}
} // namespace detail

// Visits every active object at or under a Canvas in drawing order: parent before children,
// siblings in order, roots in creation order, so a later node draws over an earlier one. Each
// element's space is placed from its parent's as the walk goes down, once per element.
template <class Visit> void WalkUi(const World& world, Visit&& visit) {
    for (const auto& object : world.Objects()) {
        if (object->transform().parent() == nullptr) {
            detail::WalkUiObject(*object, nullptr, RectSpace{}, CanvasGroup::Effect{}, visit);
        }
    }
}

} // namespace engine
