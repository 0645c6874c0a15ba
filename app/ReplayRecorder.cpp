/*
 * Touches, screen sizes and card choices are gathered into one Replay while the run goes on. The
 * wrapper around the input back end works at each poll: it notes the screen, lets the wrapped back
 * end add its events, then files those under the current frame. Card answers come in through a
 * separate event, and Finish adds the trace, the frame count and the world's final digest.
 */
#include "app/ReplayRecorder.h"

#include <utility>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

#include "app/PowerChoiceAnswer.h"
#include "app/WorldDigest.h"

namespace app {

// Stands in for the real back end and passes everything through, noting it down.
class ReplayRecorder::Tap : public engine::InputBackend {
public:
    Tap(ReplayRecorder& recorder, std::unique_ptr<engine::InputBackend> inner)
        : _recorder(recorder), _inner(std::move(inner)) {}

    void Poll(std::vector<engine::TouchEvent>& events) override {
        const std::int64_t frame = engine::Time::frameCount();
        _recorder.NoteScreen(frame);
        // The list may already hold events, so just the tail added by the inner back end is
        // recorded: with 2 before and 5 after, entries 2 to 4.
        const std::size_t before = events.size();
        if (_inner) {
            _inner->Poll(events);
        }
        _recorder.NoteEvents(frame, {events.begin() + static_cast<std::ptrdiff_t>(before), events.end()});
    }

    engine::InputBackend* inner() const { return _inner.get(); }

private:
    ReplayRecorder& _recorder;
    std::unique_ptr<engine::InputBackend> _inner;
};

ReplayRecorder::ReplayRecorder(Replay header) : _replay(std::move(header)) {
    // The screen the content was loaded for counts from the first frame.
    _replay.screens.push_back({1, engine::Screen::width(), engine::Screen::height()});
    PowerChoiceAnswer::OnChosen().Add(this, [this](int card) {
        // Answers come from the back end's poll, which runs on the frame already counted.
        _replay.cards.push_back({engine::Time::frameCount(), card});
    });
}

ReplayRecorder::~ReplayRecorder() {
    // The handler captured this, so it has to go before the recorder does.
    PowerChoiceAnswer::OnChosen().Remove(this);
}

void ReplayRecorder::Attach(engine::InputSystem& input) {
    // The wrapper takes ownership of the released back end and is itself handed to the input
    // system; _tap only borrows it.
    _tap = &input.SetBackend(std::make_unique<Tap>(*this, input.ReleaseBackend()));
}

engine::InputBackend* ReplayRecorder::inner() const {
    return _tap != nullptr ? _tap->inner() : nullptr;
}

void ReplayRecorder::Finish(std::vector<std::string> lines, const engine::World& world) {
    _replay.trace = std::move(lines);
    _replay.ending = {static_cast<std::int64_t>(_replay.frameTimes.size()), FinalDigest(world),
                      _replay.levels, _replay.player};
}

void ReplayRecorder::NoteScreen(std::int64_t frame) {
    // The constructor pushed a first size, so back() has an entry to compare with.
    const Replay::ScreenSize& last = _replay.screens.back();
    if (last.width != engine::Screen::width() || last.height != engine::Screen::height()) {
        _replay.screens.push_back({frame, engine::Screen::width(), engine::Screen::height()});
    }
}

void ReplayRecorder::NoteEvents(std::int64_t frame, const std::vector<engine::TouchEvent>& events) {
    for (const engine::TouchEvent& event : events) {
        _replay.touches.entries.push_back(engine::TouchTimeline::Entry::AtFrame(frame, event));
    }
}

} // namespace app
