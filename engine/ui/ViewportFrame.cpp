/*
 * Rescales the frame against its parent's current size, and its children by the inverse, so the
 * two cancel.
 */
#include "engine/ui/ViewportFrame.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ViewportFrame::Fit() {
    const Transform* parent = transform().parent();
    if (parent == nullptr) {
        return;
    }
    const Vec2 size = RectTransform::SpaceOf(parent->gameObject()).rect.size();
    // Keeps the last scales while the parent has no area, which would divide by zero below; the
    // negated test also catches NaN.
    if (!(size.x > 0.0f && size.y > 0.0f)) {
        return;
    }
    transform().setLocalScale(Vec3(size, 1.0f));
    for (Transform* child : transform().children()) {
        child->setLocalScale(Vec3(1.0f / size.x, 1.0f / size.y, 1.0f));
    }
}

} // namespace engine
