/*
 * Feeds a recorded run's screen sizes, card choices and touches back in, by the engine's frame
 * count. The screen and card lists are walked by indexes that only move forward, so an entry is
 * used once, and one whose frame has passed is used at the next Poll.
 */
#include "app/ReplayInput.h"

#include <utility>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"

#include "app/PowerChoiceAnswer.h"

namespace app {

ReplayInput::ReplayInput(const Replay& replay, std::function<void(const std::string&)> refuse)
    : _touches(replay.touches), _screens(replay.screens), _cards(replay.cards), _refuse(std::move(refuse)) {}

void ReplayInput::Poll(std::vector<engine::TouchEvent>& events) {
    const std::int64_t frame = engine::Time::frameCount();
    for (; _nextScreen < _screens.size() && _screens[_nextScreen].frame <= frame; ++_nextScreen) {
        engine::Screen::SetResolution(_screens[_nextScreen].width, _screens[_nextScreen].height);
    }
    for (; _nextCard < _cards.size() && _cards[_nextCard].frame <= frame; ++_nextCard) {
        // The recording only ever took a card that was shown; any other index was written in later.
        const int card = _cards[_nextCard].card;
        const std::size_t offered = PowerChoiceAnswer::OpenCards().size();
        // With 3 cards offered, 0 to 2 pass and -1 or 3 is refused; with none offered the index
        // goes on to Choose untested.
        if (offered > 0 && (card < 0 || static_cast<std::size_t>(card) >= offered)) {
            _refuse("/cards/" + std::to_string(_nextCard) + ": card " + std::to_string(card) + " on frame " +
                    std::to_string(frame) + ", where " + std::to_string(offered) +
                    " cards were offered (0 to " + std::to_string(offered - 1) + ")");
            // Skips the remaining cards, so the refusal is reported once.
            _nextCard = _cards.size();
            return;
        }
        PowerChoiceAnswer::Choose(card);
    }
    _touches.Poll(events);
}

} // namespace app
