#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/registry/OperationBinding.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Scene wiring on an object's own life: each list of authored calls runs at its moment. The first
// arena's HUD uses `onStart` to show the player's dash charges before the first change announces them.
class LifecycleCallbacks : public engine::Component {
public:
    std::vector<engine::OperationBinding> onAwake;
    std::vector<engine::OperationBinding> onStart;
    std::vector<engine::OperationBinding> onEnable;
    std::vector<engine::OperationBinding> onDisable;
    std::vector<engine::OperationBinding> onDestroy;

    void Awake() override { InvokeAll(onAwake); }
    void Start() override { InvokeAll(onStart); }
    void OnEnable() override { InvokeAll(onEnable); }
    void OnDisable() override { InvokeAll(onDisable); }
    void OnDestroy() override { InvokeAll(onDestroy); }

    static void Describe(engine::TypeBuilder& t);

private:
    static void InvokeAll(const std::vector<engine::OperationBinding>& calls);
};

} // namespace game
