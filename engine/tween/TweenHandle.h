#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenClock.h"

namespace engine {

class Tweens;

// A running tween, for setting it up right after it was made and for stopping it later:
//   tween::Fade(group, 1.0f, 1.0f).SetClock(TweenClock::Real).OnComplete([] { ... });
// Every call on a tween that has ended (completed, stopped, or its target destroyed) does nothing,
// so a handle may be kept and used without checks. A handle must not outlive its world.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tweens* tweens, std::uint64_t id) : _tweens(tweens), _id(id) {}

    // Default kDefaultEase.
    TweenHandle& SetEase(Ease ease);
    // Default Scaled.
    TweenHandle& SetClock(TweenClock clock);
    // Seconds (of the tween's clock) before it starts; it reads its start value when it starts.
    TweenHandle& SetDelay(float seconds);
    // Called once when the tween reaches its end, after the end value is applied. Not called when
    // the tween is stopped without completing or its target is destroyed.
    TweenHandle& OnComplete(std::function<void()> callback);

    bool IsPlaying() const;
    // Stops the tween; with `complete` it jumps to its end value and calls its completion first.
    void Kill(bool complete = false) const;

    std::uint64_t id() const { return _id; }
    explicit operator bool() const { return _id != 0; }

private:
    Tweens* _tweens = nullptr;
    std::uint64_t _id = 0;
};

} // namespace engine
