#pragma once

#include "engine/core/Component.h"
#include "engine/core/WorldValue.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Starts the analytics service once per world. This build ships without one: a no-op that says so
// the first time.
class VL_AnalyticsLoader : public engine::Component {
public:
    inline static engine::WorldValue<bool> initialized{false};

    void Awake() override;

    static void Describe(engine::TypeBuilder&) {}
};

} // namespace game
