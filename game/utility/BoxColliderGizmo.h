#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Scene-editing aid: outlines a box collider while a level is edited. Nothing at run time.
class BoxColliderGizmo : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Color color{0.0f, 1.0f, 0.0f, 1.0f};
    bool OnSelectedOnly = false;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
