/*
 * Turns SDL mouse, finger and focus events into touch events with small finger ids and bottom-left
 * pixel positions. Feed sorts each event to FeedMouse, FeedFinger or CancelAll, which queue their
 * results through Push until Poll hands them over. `_fingers` and `_mouseDown` remember what is
 * held, so repeated or unmatched events can be dropped and a lost focus can end every open touch.
 * SetSurface has to be given the current sizes before events are fed, since positions are
 * converted on arrival.
 */
#include "engine/platform/SdlTouchInput.h"

#include <algorithm>

#include "engine/core/Application.h"

namespace engine {

namespace {
// The mouse takes finger 0; real fingers count up from 1 so the two never share an id.
constexpr int kMouseFinger = 0;
} // namespace

void SdlTouchInput::SetSurface(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    // At least 1, because FromWindow divides by the window size.
    _windowWidth = std::max(windowWidth, 1);
    _windowHeight = std::max(windowHeight, 1);
    _drawableWidth = std::max(drawableWidth, 1);
    _drawableHeight = std::max(drawableHeight, 1);
}

bool SdlTouchInput::Feed(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        return FeedMouse(event);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return FeedFinger(event);
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            CancelAll();
            Application::SetFocused(false);
            return true;
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            Application::SetFocused(true);
        }
        return false;
    case SDL_APP_WILLENTERBACKGROUND:
        // A phone sends the app away without always taking the window's focus first.
        CancelAll();
        Application::SetFocused(false);
        return true;
    case SDL_APP_DIDENTERFOREGROUND:
        Application::SetFocused(true);
        return false;
    default:
        return false;
    }
}

bool SdlTouchInput::FeedMouse(const SDL_Event& event) {
    // SDL mirrors touches as mouse events; the finger events already carry them.
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        _mousePosition = FromWindow(event.motion.x, event.motion.y);
        if (_mouseDown) {
            Push(TouchEvent::Kind::Move, kMouseFinger, _mousePosition);
        }
        return true;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return false;
    }
    _mousePosition = FromWindow(event.button.x, event.button.y);
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // No change of state means nothing to report, such as the button coming up after CancelAll has
    // already ended the press.
    if (down == _mouseDown) {
        return true;
    }
    _mouseDown = down;
    Push(down ? TouchEvent::Kind::Press : TouchEvent::Kind::Release, kMouseFinger, _mousePosition);
    return true;
}

bool SdlTouchInput::FeedFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    const Vec2 position = FromNormalised(touch.x, touch.y);
    Finger* finger = Find(touch.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // A repeated down for a finger still held keeps its id instead of adding a second entry.
        if (finger == nullptr) {
            _fingers.push_back(Finger{touch.fingerId, FreeFingerId(), position});
            finger = &_fingers.back();
        }
        Push(TouchEvent::Kind::Press, finger->fingerId, position);
        return true;
    }
    if (finger == nullptr) {
        return true; // a finger that landed before the window had focus
    }
    finger->position = position;
    if (event.type == SDL_FINGERMOTION) {
        Push(TouchEvent::Kind::Move, finger->fingerId, position);
        return true;
    }
    Push(TouchEvent::Kind::Release, finger->fingerId, position);
    // `finger` points into the vector, so subtracting data() gives its index. Erasing comes last
    // because it invalidates the pointer.
    _fingers.erase(_fingers.begin() + (finger - _fingers.data()));
    return true;
}

void SdlTouchInput::CancelAll() {
    if (_mouseDown) {
        _mouseDown = false;
        Push(TouchEvent::Kind::Cancel, kMouseFinger, _mousePosition);
    }
    for (const Finger& finger : _fingers) {
        Push(TouchEvent::Kind::Cancel, finger.fingerId, finger.position);
    }
    // Later motion or release of these touches finds no entry in FeedFinger, so no Release follows
    // a Cancel.
    _fingers.clear();
}

void SdlTouchInput::Poll(std::vector<TouchEvent>& events) {
    // Appends in arrival order, leaving what the caller already holds; clearing afterwards
    // delivers each event once.
    events.insert(events.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

void SdlTouchInput::Push(TouchEvent::Kind kind, int fingerId, Vec2 position) {
    _pending.push_back(TouchEvent{kind, fingerId, position});
}

Vec2 SdlTouchInput::FromWindow(int x, int y) const {
    const float sx = static_cast<float>(_drawableWidth) / static_cast<float>(_windowWidth);
    const float sy = static_cast<float>(_drawableHeight) / static_cast<float>(_windowHeight);
    // Scales to drawable pixels and flips y: with a 400x800 window and an 800x1600 drawable, (100,
    // 200) becomes (200, 1200).
    return Vec2{static_cast<float>(x) * sx, static_cast<float>(_drawableHeight) - static_cast<float>(y) * sy};
}

Vec2 SdlTouchInput::FromNormalised(float x, float y) const {
    // SDL's 0 to 1 range starts at the top, so y = 0.25 on a height of 1600 gives 1200.
    return Vec2{x * static_cast<float>(_drawableWidth), (1.0f - y) * static_cast<float>(_drawableHeight)};
}

SdlTouchInput::Finger* SdlTouchInput::Find(SDL_FingerID id) {
    auto it = std::find_if(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.sdlId == id; });
    // The pointer holds only until `_fingers` next grows or shrinks.
    return it == _fingers.end() ? nullptr : &*it;
}

int SdlTouchInput::FreeFingerId() const {
    // Takes the lowest id not in use: with 1 and 3 held, the next finger gets 2.
    int id = kMouseFinger + 1;
    while (
        std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.fingerId == id; })) {
        ++id;
    }
    return id;
}

} // namespace engine
