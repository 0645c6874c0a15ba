#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/input/InputBackend.h"

namespace engine {

// Finger events from the window: real touches, and the left mouse button as finger 0 so that the
// game plays with a mouse on desktop. The app hands every SDL event to Feed; the input system polls
// what has gathered once per frame. Positions are drawable pixels, origin bottom-left.
class SdlTouchInput : public InputBackend {
public:
    // The drawable size turns SDL's normalised touch and window mouse coordinates into pixels.
    void SetSurface(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Takes the events that concern fingers and ignores the rest. Returns true when it took one.
    bool Feed(const SDL_Event& event);
    void Poll(std::vector<TouchEvent>& events) override;

    // A lost focus or a closed window ends every finger, as a phone does when a call comes in.
    void CancelAll();

private:
    struct Finger {
        SDL_FingerID sdlId = 0;
        int fingerId = 0;
        Vec2 position{0.0f};
    };

    bool FeedMouse(const SDL_Event& event);
    bool FeedFinger(const SDL_Event& event);
    void Push(TouchEvent::Kind kind, int fingerId, Vec2 position);
    Vec2 FromWindow(int x, int y) const;
    Vec2 FromNormalised(float x, float y) const;
    Finger* Find(SDL_FingerID id);
    int FreeFingerId() const;

    std::vector<TouchEvent> _pending;
    std::vector<Finger> _fingers;
    bool _mouseDown = false;
    Vec2 _mousePosition{0.0f};
    int _windowWidth = 1;
    int _windowHeight = 1;
    int _drawableWidth = 1;
    int _drawableHeight = 1;
};

} // namespace engine
