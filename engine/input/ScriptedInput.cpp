/*
 * Hands over the timeline entries that are due and forgets them, so each plays once.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void ScriptedInput::Poll(std::vector<TouchEvent>& events) {
    const std::int64_t frame = Time::frameCount();
    const double now = Time::unscaledTime();
    for (const TouchTimeline::Entry& entry : _pending) {
        if (entry.IsDue(frame, now)) {
            events.push_back(entry.event);
        }
    }
    // Uses the same frame and time as the loop, so exactly the entries handed over are removed.
    std::erase_if(_pending, [&](const TouchTimeline::Entry& entry) { return entry.IsDue(frame, now); });
}

} // namespace engine
