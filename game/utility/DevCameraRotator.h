#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Turns its object slowly about its own up axis, for looking a scene over while developing it.
class DevCameraRotator : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 120.0f;

    void Update() override;

    static void Describe(engine::TypeBuilder&) {}
};

} // namespace game
