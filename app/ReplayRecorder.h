#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputBackend.h"

#include "app/Replay.h"

namespace engine {
class InputSystem;
class World;
} // namespace engine

namespace app {

// Builds the replay of a run as it is played: the run's identity up front, then each frame's time,
// what the fingers did (seen through the input back end, wrapped), the screen size whenever it
// changes, the power cards chosen, and the trace lines.
class ReplayRecorder {
public:
    // `header` holds the build, content, seed, overrides and player; the rest is recorded.
    explicit ReplayRecorder(Replay header);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Puts the recorder between the input system and its back end (which may be none). Call it
    // before the first frame.
    void Attach(engine::InputSystem& input);
    // The back end the recorder wraps, for the window to feed its events to.
    engine::InputBackend* inner() const;

    void AddFrame(float unscaledSeconds) { _replay.frameTimes.push_back(unscaledSeconds); }
    // The run is over: its trace lines, from before the content loaded to the end, and how it ended
    // in `world`.
    void Finish(std::vector<std::string> lines, const engine::World& world);

    const Replay& replay() const { return _replay; }

private:
    class Tap;
    void NoteScreen(std::int64_t frame);
    void NoteEvents(std::int64_t frame, const std::vector<engine::TouchEvent>& events);

    Replay _replay;
    Tap* _tap = nullptr;
};

} // namespace app
