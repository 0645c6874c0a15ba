/*
 * Two cursors move through the recorded screens and cards, applying each entry that is due before
 * the touches are polled. Both lists must be in ascending frame order, since a loop stops at the
 * first entry still to come.
 */
#include "app/ReplayInput.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"

#include "app/PowerChoiceAnswer.h"

namespace app {

ReplayInput::ReplayInput(const Replay& replay)
    : _touches(replay.touches), _screens(replay.screens), _cards(replay.cards) {}

void ReplayInput::Poll(std::vector<engine::TouchEvent>& events) {
    const std::int64_t frame = engine::Time::frameCount();
    for (; _nextScreen < _screens.size() && _screens[_nextScreen].frame <= frame; ++_nextScreen) {
        engine::Screen::SetResolution(_screens[_nextScreen].width, _screens[_nextScreen].height);
    }
    for (; _nextCard < _cards.size() && _cards[_nextCard].frame <= frame; ++_nextCard) {
        PowerChoiceAnswer::Choose(_cards[_nextCard].card);
    }
    _touches.Poll(events);
}

} // namespace app
