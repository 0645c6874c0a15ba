/*
 * Runs the game, or a recorded replay of it, in a window. Run opens the window, renderer and
 * devices, starts a session and hands the main loop two callbacks: one shows a frame (events,
 * world step, buffer swap, title) and one closes. At most one of `_session` and `_replay` is set,
 * and that choice decides who steps and draws the world. A restart ends the running session
 * completely before it loads the next. The window, renderer and devices are kept across restarts,
 * while the trace, outcome and touch routing belong to one session.
 */
#include "app/PlayWindow.h"

#include <filesystem>
#include <ostream>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/HapticsDevice.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/SdlTouchInput.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/Renderer.h"
#include "game/core/GameState.h"
#include "game/flow/GameManager.h"
#include "game/player/Trajectory.h"

#include "app/GameSession.h"
#include "app/LevelOutcome.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayStore.h"
#include "app/StateLabel.h"
#include "app/TraceWriter.h"

namespace app {

PlayWindow::PlayWindow(SimulationOptions options, int frameLimit, std::string replay)
    : _options(std::move(options)), _frameLimit(frameLimit), _replayFile(std::move(replay)) {}

// The quit handler captures `this`, so it is removed first. After a normal Close the session is
// already gone; one that is still here is dropped without saving. The renderer goes before the
// window it draws in.
PlayWindow::~PlayWindow() {
    engine::Application::OnQuitting().Remove(this);
    EndSession(nullptr);
    _renderer.reset();
    _window.reset();
}

int PlayWindow::Run(std::ostream& err) {
    _status = Open(err);
    if (_status != 0) {
        return _status;
    }
    // Both callbacks hold `this` and `err` by reference, and the second sets the final status, so
    // where Run returns before the last frame its return value is only the status from Open.
    engine::MainLoop::Run([this, &err] { return ShowFrame(err); }, [this, &err] { _status = Close(err); });
    return _status;
}

int PlayWindow::Open(std::ostream& err) {
    std::string error;
    _window = engine::Window::Create(engine::WindowOptions{}, error);
    if (!_window) {
        err << "slingdash: no window: " << error << "\n";
        return 1;
    }
    _renderer = engine::Renderer::Create(error);
    if (!_renderer) {
        err << "slingdash: no renderer: " << error << "\n";
        return 1;
    }
    OpenFeedbackDevices();
    engine::Application::OnQuitting().Add(this, [this] { _quitRequested = true; });
    // Sets the screen size before the first load; there is no touch input to size yet.
    Resize();
    if (!StartSession(err)) {
        return 2;
    }
    // A new clock taken after the load, in place of the one made together with this object.
    _clock = engine::FrameClock();
    return 0;
}

bool PlayWindow::ShowFrame(std::ostream& err) {
    if (!HandleEvents(err)) {
        return false;
    }
    StepWorld(_clock.Tick());
    _window->SwapBuffers();
    ShowStateInTitle();
    if (!engine::MainLoop::PacedByDisplay()) {
        _clock.WaitForFrameRate(engine::Application::targetFrameRate());
    }
    // The count starts at 1 after the first frame, so a limit of 3 ends on the third frame, and a
    // limit of 0 is not met by counting up.
    return ++_framesShown != _frameLimit;
}

int PlayWindow::Close(std::ostream& err) {
    // Read before EndSession clears both pointers. Neither is set when a restart was refused, and
    // that gives status 2.
    const bool running = _session != nullptr || _replay != nullptr;
    EndSession(&err);
    return running ? 0 : 2;
}

// Needs a session or a replay: with neither, this dereferences null.
engine::World& PlayWindow::World() {
    return _replay ? _replay->session().world() : _session->world();
}

void PlayWindow::StepWorld(float dt) {
    if (!_replay) {
        // The world draws itself in its render step (see StartSession), before its end-of-frame
        // destruction, so objects that go this frame are in this frame's picture.
        _session->Step(dt);
        return;
    }
    _pace.Advance(*_replay, dt);
    // A shown frame may take no recorded frame or many: it draws the state they left, once.
    _renderer->Render(World(), _window->drawableWidth(), _window->drawableHeight());
}

// Without a sound or rumble device the game plays on, silent or with haptics in the log.
void PlayWindow::OpenFeedbackDevices() {
    std::string error;
    _audio = engine::SdlMixerAudio::Create(error);
    if (!_audio) {
        engine::Log::Info("audio: no device (" + error + "); the game plays silent");
    }
    _haptics = engine::OpenHapticsDevice(error);
    if (!_haptics) {
        engine::Log::Info("haptics: no device (" + error + "); vibrations go to the log");
    }
}

bool PlayWindow::StartSession(std::ostream& err) {
    EndSession(&err); // one world at a time: the old level goes before the new one loads
    if (!_replayFile.empty()) {
        return StartReplay(err);
    }
    _traceLines.clear();
    // A stream with no buffer discards what is written to it. The lines still reach the replay
    // through the observer below.
    _nullOut = std::make_unique<std::ostream>(nullptr);
    // The trace is kept for the replay only; the log still goes to the terminal.
    _trace = std::make_unique<TraceWriter>(_traceEcho != nullptr ? *_traceEcho : *_nullOut, false);
    _trace->SetLineObserver([this](const std::string& line) { _traceLines.push_back(line); });
    _session = GameSession::Load(_options, err);
    if (!_session) {
        _trace.reset();
        return false;
    }
    engine::World& world = _session->world();
    // Null when no device opened. The world gets plain pointers; this object keeps ownership.
    world.GetService<engine::AudioSystem>().SetBackend(_audio.get());
    world.GetService<engine::Haptics>().SetBackend(_haptics.get());
    world.OnRender().Add(this, [this, &world] {
        _renderer->Render(world, _window->drawableWidth(), _window->drawableHeight());
    });
    _outcome = std::make_unique<LevelOutcome>();
    // The label recorded with the run. An autopilot takes precedence over a scripted input when
    // both are given.
    const char* player = !_options.autopilot.empty() ? "bot"
                         : !_options.input.empty()   ? "timeline"
                                                     : "window";
    // Real touches are connected only if neither a script nor the bot is playing. The input system
    // owns the backend, so `_touches` is a borrowed pointer that lasts no longer than the session.
    if (_options.input.empty() && _options.autopilot.empty()) {
        auto& input = world.GetService<engine::InputSystem>();
        _touches = &input.SetBackend(std::make_unique<engine::SdlTouchInput>());
        _window->RouteTouchesTo(_touches);
        // Now that `_touches` is set, this second call passes it the window and drawable sizes.
        Resize();
    }
    _session->TraceTouches();
    _session->StartRecording(_options, player);
    return true;
}

bool PlayWindow::StartReplay(std::ostream& err) {
    _replay = ReplayPlayer::Open(_replayFile, _options.content, err);
    // A replay that opens but does not start is dropped as well, so `_replay` is set only while
    // there is something to show.
    if (!_replay || !_replay->Start(nullptr, err)) {
        _replay.reset();
        return false;
    }
    _pace.Restart();
    _outcome = std::make_unique<LevelOutcome>();
    return true;
}

// The order matters: touches are unrouted while their target still exists, the outcome goes before
// its world, and the trace is closed before SaveReplay moves its lines away. Safe to call with
// nothing running, or before there is a window.
void PlayWindow::EndSession(std::ostream* err) {
    if (_window) {
        _window->RouteTouchesTo(nullptr);
    }
    _touches = nullptr;
    _outcome.reset();
    _trace.reset(); // its last lines belong to the run's replay
    if (_session && err != nullptr) {
        SaveReplay(*err);
    }
    _session.reset();
    if (_replay && err != nullptr) {
        _replay->Finish(*err);
    }
    _replay.reset();
}

void PlayWindow::SaveReplay(std::ostream& err) {
    ReplayRecorder* recorder = _session->recorder();
    // A run that ended before its first recorded frame, such as R pressed at once, leaves no
    // replay.
    if (recorder == nullptr || recorder->replay().frameTimes.empty()) {
        return;
    }
    recorder->Finish(std::move(_traceLines), _session->world());
    _traceLines.clear();
    std::string error;
    const std::filesystem::path saved =
        ReplayStore(ReplayStore::DefaultFolder()).Save(recorder->replay(), error);
    if (saved.empty()) {
        err << "slingdash: replay not saved: " << error << "\n";
    } else {
        err << "slingdash: replay saved to " << saved.string() << "\n";
    }
}

bool PlayWindow::HandleEvents(std::ostream& err) {
    // A false from the handler ends the window: it comes from a quit event or from a key for which
    // OnKey returns false.
    const bool open = _window->PollEvents([&](const engine::WindowEvent& event) {
        switch (event.kind) {
        case engine::WindowEvent::Kind::Quit:
            return false;
        case engine::WindowEvent::Kind::Resized:
            Resize();
            return true;
        case engine::WindowEvent::Kind::KeyPressed:
            return OnKey(event.key, err);
        }
        return true;
    });
    return open && !_quitRequested;
}

bool PlayWindow::OnKey(engine::WindowKey key, std::ostream& err) {
    switch (key) {
    case engine::WindowKey::Escape:
        return false;
    case engine::WindowKey::R:
        // Goes through StartSession for a replay too, which then reopens the recording and plays
        // it from its first frame.
        return StartSession(err);
    case engine::WindowKey::Tab:
        if (_replay) {
            _pace.SpeedUp();
        }
        return true;
    case engine::WindowKey::T:
        // The aiming arc is a player's choice, off until asked for.
        if (_session) {
            for (game::Trajectory* arc : World().FindObjectsOfType<game::Trajectory>()) {
                arc->ToggleTrajectory();
            }
        }
        return true;
    case engine::WindowKey::Other:
        return true;
    }
    return true;
}

void PlayWindow::Resize() {
    // A replay sets the screen it was recorded on itself.
    if (!_replayFile.empty()) {
        return;
    }
    // Game coordinates use drawable pixels, which can outnumber window units on a high-density
    // display; the touch surface gets both sizes to convert between them.
    engine::Screen::SetResolution(_window->drawableWidth(), _window->drawableHeight());
    if (_touches != nullptr) {
        _touches->SetSurface(_window->windowWidth(), _window->windowHeight(), _window->drawableWidth(),
                             _window->drawableHeight());
    }
}

// The title bar says what state the level is in, and how it ended.
void PlayWindow::ShowStateInTitle() {
    // A won and a lost level both end in GameOver; the title says which it was.
    const LevelOutcome::Outcome outcome = _outcome ? _outcome->outcome() : LevelOutcome::Outcome::Playing;
    if (_session == nullptr && _replay == nullptr) {
        return;
    }
    const char* state = StateLabel(World(), outcome);
    std::string title = std::string("Slingdash - ") + state + " - R restarts, Esc quits";
    if (_replay) {
        title = std::string("Slingdash replay ") + std::to_string(_pace.speed()) + "x - " + state +
                " - frame " + std::to_string(_replay->framesPlayed()) + "/" +
                std::to_string(_replay->frames()) + (_replay->Done() ? " (over)" : "") +
                " - Tab speeds up, R restarts, Esc quits";
    }
    // The text is rebuilt on each frame, but the window is only told when it differs from the last
    // one set.
    if (title != _title) {
        _title = std::move(title);
        _window->SetTitle(_title);
    }
}

} // namespace app
