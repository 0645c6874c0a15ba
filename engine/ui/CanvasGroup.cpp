/*
 * Folds the canvas groups from an object up to the root into one effect, which starts neutral, so
 * an object without groups is opaque and interactable.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::Of(const SceneObject& object) {
    Effect effect;
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        const auto* group = t->gameObject().GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, so its ignoreParentGroups does not stop the walk
        // either.
        if (group == nullptr || !group->enabled()) {
            continue;
        }
        effect.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        effect.interactable = effect.interactable && group->interactable;
        effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
        // Tested after the group's own values are applied: it still counts itself and cuts off
        // just those above.
        if (group->ignoreParentGroups) {
            break;
        }
    }
    return effect;
}

void CanvasGroup::Describe(TypeBuilder& t) {
    t.Field("alpha", &CanvasGroup::alpha).InRange(0, 1);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

} // namespace engine
