/*
 * Listens for focus changes from Awake until OnDestroy and opens the pause menu when focus is
 * lost. Regaining focus does nothing here, so the menu stays open.
 */
#include "game/ui/shell/PauseOnFocusLoss.h"

#include "engine/core/Application.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void PauseOnFocusLoss::Awake() {
    engine::Application::OnFocusChanged().Add(this, &PauseOnFocusLoss::FocusChanged);
}

void PauseOnFocusLoss::OnDestroy() {
    engine::Application::OnFocusChanged().Remove(this, &PauseOnFocusLoss::FocusChanged);
}

void PauseOnFocusLoss::FocusChanged(bool focused) {
    // Disabling the component does not unsubscribe it, so the enabled state is tested here.
    if (!focused && isActiveAndEnabled()) {
        if (PauseMangerBehaviour* pause = pauseManager.get()) {
            pause->OpenIfClosed();
        }
    }
}

void PauseOnFocusLoss::Describe(engine::TypeBuilder& t) {
    t.Field("pauseManager", &PauseOnFocusLoss::pauseManager);
}

} // namespace game
