#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Spins its object about its own axes (gems, pickups, props).
class AutoRotator : public engine::Component {
public:
    // y, z
    engine::Vec3 Speed{0.0f};

    void Update() override;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
