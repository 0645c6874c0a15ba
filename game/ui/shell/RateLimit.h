#pragma once

#include "engine/core/Time.h"

namespace game {

// Lets a stream of moments through at most once per interval of real time, so that a burst (a ring
// of fists striking a crowd, a wave setting many enemies burning) sounds as one beat, not a buzz.
class RateLimit {
public:
    // Whether a moment now may pass; when it does, the next one waits `interval` seconds.
    bool Allow(float interval) {
        const double now = engine::Time::unscaledTime();
        if (_passed && now - _last < static_cast<double>(interval)) {
            return false;
        }
        _passed = true;
        _last = now;
        return true;
    }

private:
    bool _passed = false;
    double _last = 0.0;
};

} // namespace game
