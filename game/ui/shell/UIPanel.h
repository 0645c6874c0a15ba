#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// A panel of the shell (win, lose, pause menu) that fades in and out on its canvas group, in real
// time so it also works while the game is paused. Hidden, it takes no taps.
class UIPanel : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> group;
    float fadeTime = 0.2f;
    bool startShown = false;

    void Awake() override;
    void Show();
    void Hide();
    bool shown() const { return _shown; }

    static void Describe(engine::TypeBuilder& t);

private:
    void Set(bool shown, bool animate);

    bool _shown = false;
};

} // namespace game
