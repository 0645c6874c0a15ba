#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Puts memory collection on a schedule: manual mode at creation, then a zero-budget incremental
// pass whenever the game time is an exact multiple of `collectInterval`.
class GCManualControl : public engine::Component {
public:
    // 0 or less never asks.
    int collectInterval = 0;

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
