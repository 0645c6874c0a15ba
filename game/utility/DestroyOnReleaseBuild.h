#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Marks debugging aids: outside development builds its object is destroyed at creation.
class DestroyOnReleaseBuild : public engine::Component {
public:
    void Awake() override;

    static void Describe(engine::TypeBuilder&) {}
};

} // namespace game
