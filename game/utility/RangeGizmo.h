#pragma once

#include "engine/assets/ValueRef.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Scene-editing aid: draws a range (a pickup radius, an attack reach) while a level is edited. The
// game has no editor, so it removes itself at creation.
class RangeGizmo : public engine::Component {
public:
    engine::ValueRef<float> range;
    engine::Color gizmoColor{1.0f, 1.0f, 0.0f, 1.0f};

    void Awake() override;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
