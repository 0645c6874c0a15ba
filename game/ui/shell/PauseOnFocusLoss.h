#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/shell/PauseMangerBehaviour.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// The game sent to the background opens the pause menu, so the player comes back to a paused game.
class PauseOnFocusLoss : public engine::Component {
public:
    engine::Ref<PauseMangerBehaviour> pauseManager;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    void FocusChanged(bool focused);
};

} // namespace game
