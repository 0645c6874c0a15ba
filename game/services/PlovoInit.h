#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Sets up the publisher's services at start. This build ships without them: a no-op that says so.
class PlovoInit : public engine::Component {
public:
    void Awake() override;

    static void Describe(engine::TypeBuilder&) {}
};

} // namespace game
