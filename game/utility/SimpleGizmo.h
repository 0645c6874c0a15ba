#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Scene-editing aid: marks its object with a box while a level is edited. Nothing at run time.
class SimpleGizmo : public engine::Component {
public:
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vec3 size{1.0f};

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
