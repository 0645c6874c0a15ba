#pragma once

#include "engine/core/Component.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Keeps the level's follow cameras over its arena: every virtual camera under the level root is
// confined to the arena's floor (its navigation floor) widened by `margin`, the walls standing on
// it, so that near a wall the view stops instead of showing the void beyond.
class ArenaCameraBounds : public engine::Component {
public:
    // How far past the walkable floor the arena is drawn (its walls). [Units: wu] [Limit: >= 0]
    float margin = 1.0f;

    void Start() override;

    static void Describe(engine::TypeBuilder& t);
};

} // namespace game
