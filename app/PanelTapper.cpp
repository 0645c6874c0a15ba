/*
 * Taps an end-panel button with one finger, pressing in one poll and releasing in the next. Poll
 * finishes a pending press first; otherwise, once the game is over, FindButton probes a grid of
 * screen points and leaves its hit in _at, so the release lands where the press did.
 */
#include "app/PanelTapper.h"

#include <string>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiPointer.h"
#include "game/flow/GameManager.h"

namespace app {

namespace {
constexpr int kTouchFinger = 0;
// How often to look for a button, and how coarse the look is.
constexpr int kLookEvery = 15;
constexpr float kGridStep = 12.0f;

bool IsEndPanelButton(const engine::Button& button) {
    const std::string& name = button.gameObject().name();
    return name == "Next" || name == "Retry";
}
} // namespace

bool PanelTapper::FindButton(engine::Vec2& at) const {
    const auto& pointer = const_cast<engine::World&>(_world).GetService<engine::UiPointer>();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // Probes at 6, 18, 30 and so on, row by row from y = 6. A button narrower or lower than one
    // grid step can fall between the points.
    for (float y = kGridStep * 0.5f; y < height; y += kGridStep) {
        for (float x = kGridStep * 0.5f; x < width; x += kGridStep) {
            const engine::Button* button = pointer.ButtonAt({x, y});
            // A panel that is still fading is passed over until its alpha is nearly 1.
            if (button != nullptr && IsEndPanelButton(*button) && button->IsInteractable() &&
                engine::CanvasGroup::Of(button->gameObject()).alpha > 0.99f) {
                at = {x, y};
                return true;
            }
        }
    }
    return false;
}

bool PanelTapper::Poll(std::vector<engine::TouchEvent>& events) {
    ++_polls;
    // This comes before the state test, so the finger is lifted even if the press has already
    // taken the game out of GameOver.
    if (_pressed) {
        events.push_back({engine::TouchEvent::Kind::Release, kTouchFinger, _at});
        _pressed = false;
        return true;
    }
    const game::GameManager* manager = game::GameManager::Instance();
    // The grid search runs only on polls 15, 30, 45 and so on, which spares the other polls its
    // many hit tests.
    if (manager == nullptr || manager->CurrentState() != game::GameState::GameOver ||
        _polls % kLookEvery != 0) {
        return false;
    }
    if (!FindButton(_at)) {
        return false;
    }
    events.push_back({engine::TouchEvent::Kind::Press, kTouchFinger, _at});
    _pressed = true;
    return true;
}

} // namespace app
