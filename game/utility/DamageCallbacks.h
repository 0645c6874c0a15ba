#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/registry/OperationBinding.h"

namespace engine {
class FieldLoader;
class TypeBuilder;
} // namespace engine

namespace game {

class Hittable;

// Scene wiring on a health: after the frame's updates, when the health has dropped since the last
// frame, the authored calls run once (a camera shake when the player is hit). Healing only resets
// the mark.
class DamageCallbacks : public engine::Component {
public:
    engine::Ref<Hittable> hittable;
    std::vector<engine::OperationBinding> onDamaged;

    void Start() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder& t);

private:
    int _lastHealth = 0;
};

} // namespace game
