#include "game/ui/shell/EndPanelBehaviour.h"

#include "engine/core/Log.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void EndPanelBehaviour::Show(const engine::Ref<engine::EventChannel<>>& channel,
                             const engine::ValueRef<float>& delay) {
    const bool delayGone = (delay.variable.wasAssigned() && !delay.variable) ||
                           (delay.constant.wasAssigned() && !delay.constant);
    if (!channel || delayGone) {
        engine::Log::Error("Missing references: EndPanelBehaviour");
        return;
    }
    // The delay is read now: changing it later does not move a panel already on its way.
    StartRoutine(RaiseAfter(channel, delay.Value()));
}

engine::Routine EndPanelBehaviour::RaiseAfter(engine::Ref<engine::EventChannel<>> channel, float seconds) {
    // A wait counts from the next frame, so even a delay of 0 raises in a later frame.
    co_await engine::Seconds{seconds};
    if (engine::EventChannel<>* c = channel.get()) {
        c->Raise();
    }
}

void EndPanelBehaviour::Describe(engine::TypeBuilder& t) {
    t.Field("delayToShowWinPanel", &EndPanelBehaviour::delayToShowWinPanel);
    t.Field("delayToShowLosePanel", &EndPanelBehaviour::delayToShowLosePanel);
    t.Field("OnActivateWinScreen", &EndPanelBehaviour::OnActivateWinScreen);
    t.Field("OnActivateLoseScreen", &EndPanelBehaviour::OnActivateLoseScreen);
    t.Operation("ShowWinPanel", &EndPanelBehaviour::ShowWinPanel);
    t.Operation("ShowLosePanel", &EndPanelBehaviour::ShowLosePanel);
}

} // namespace game
