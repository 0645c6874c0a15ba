#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Keeps its object's world rotation as it was made, whatever its parent does.
class LockRotation : public engine::Component {
public:
    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeBuilder&) {}

private:
    engine::Quat _initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace game
