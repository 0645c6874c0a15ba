/*
 * Shows and hides a panel through its canvas group, with Awake, Show and Hide all going through
 * Set. Awake applies the start state at once, without a fade or a trace. Hiding leaves the object
 * active, at alpha 0 and with input off.
 */
#include "game/ui/shell/UIPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {

void UIPanel::Awake() {
    if (!group) {
        group = GetComponent<engine::CanvasGroup>();
    }
    Set(startShown, false);
}

void UIPanel::Show() {
    Set(true, true);
}

void UIPanel::Hide() {
    Set(false, true);
}

void UIPanel::Set(bool shown, bool animate) {
    const bool changed = shown != _shown;
    _shown = shown;
    if (shown) {
        gameObject().SetActive(true);
    }
    if (engine::CanvasGroup* g = group.get()) {
        // Input switches at once, not at the end of the fade.
        g->interactable = shown;
        g->blocksRaycasts = shown;
        // A fade still running would go on writing alpha against the new target, so it is ended
        // first.
        engine::tween::Kill(*g);
        if (animate && fadeTime > 0.0f) {
            engine::tween::Fade(*g, shown ? 1.0f : 0.0f, fadeTime).SetClock(engine::TweenClock::Real);
        } else {
            g->alpha = shown ? 1.0f : 0.0f;
        }
    }
    // A repeated Show or Hide emits no second trace.
    if (animate && changed && engine::Trace::Enabled()) {
        engine::Trace::Emit("panel", {{"panel", gameObject().name()}, {"shown", shown}});
    }
}

void UIPanel::Describe(engine::TypeBuilder& t) {
    t.Field("group", &UIPanel::group);
    t.Field("fadeTime", &UIPanel::fadeTime).AtLeast(0).Unit("s");
    t.Field("startShown", &UIPanel::startShown);
    t.Operation("Show", &UIPanel::Show);
    t.Operation("Hide", &UIPanel::Hide);
}

} // namespace game
