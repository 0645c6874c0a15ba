#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/TouchTimeline.h"

namespace engine {

// Plays a touch timeline: each poll hands over the entries that have come due, in timeline order.
// For tests, bots and replays.
class ScriptedInput : public InputBackend {
public:
    ScriptedInput() = default;
    explicit ScriptedInput(TouchTimeline timeline) : _pending(std::move(timeline.entries)) {}

    ScriptedInput& Add(const TouchTimeline::Entry& entry) {
        _pending.push_back(entry);
        return *this;
    }
    // Shorthands for entries due on frame `frame`.
    ScriptedInput& Press(std::int64_t frame, int fingerId, const Vec2& position) {
        return Add(TouchTimeline::Entry::AtFrame(frame, {TouchEvent::Kind::Press, fingerId, position}));
    }
    ScriptedInput& Move(std::int64_t frame, int fingerId, const Vec2& position) {
        return Add(TouchTimeline::Entry::AtFrame(frame, {TouchEvent::Kind::Move, fingerId, position}));
    }
    ScriptedInput& Release(std::int64_t frame, int fingerId, const Vec2& position) {
        return Add(TouchTimeline::Entry::AtFrame(frame, {TouchEvent::Kind::Release, fingerId, position}));
    }
    ScriptedInput& Cancel(std::int64_t frame, int fingerId, const Vec2& position) {
        return Add(TouchTimeline::Entry::AtFrame(frame, {TouchEvent::Kind::Cancel, fingerId, position}));
    }

    void Poll(std::vector<TouchEvent>& events) override;

    // Entries not played yet.
    std::size_t pending() const { return _pending.size(); }

private:
    std::vector<TouchTimeline::Entry> _pending;
};

} // namespace engine
