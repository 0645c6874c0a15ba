#pragma once

#include "engine/assets/EventChannel.h"
#include "engine/assets/ValueRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Announces the win and lose panels a moment after the level ends, so the last blow can land.
class EndPanelBehaviour : public engine::Component {
public:
    engine::ValueRef<float> delayToShowWinPanel;
    engine::ValueRef<float> delayToShowLosePanel;
    engine::Ref<engine::EventChannel<>> OnActivateWinScreen;
    engine::Ref<engine::EventChannel<>> OnActivateLoseScreen;

    void ShowWinPanel() { Show(OnActivateWinScreen, delayToShowWinPanel); }
    void ShowLosePanel() { Show(OnActivateLoseScreen, delayToShowLosePanel); }

    static void Describe(engine::TypeBuilder& t);

private:
    void Show(const engine::Ref<engine::EventChannel<>>& channel, const engine::ValueRef<float>& delay);
    engine::Routine RaiseAfter(engine::Ref<engine::EventChannel<>> channel, float seconds);
};

} // namespace game
