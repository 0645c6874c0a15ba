#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FrameClock.h"

#include "app/ReplayPace.h"
#include "app/Simulation.h"

namespace engine {
class HapticsBackend;
class SdlMixerAudio;
class Renderer;
class SdlTouchInput;
class Window;
enum class WindowKey;
class World;
} // namespace engine

namespace app {

class GameSession;
class LevelOutcome;
class ReplayPlayer;
class TraceWriter;

// The game in a window: the window's finger and mouse events become touches (the left mouse button is
// finger 0), the world steps on the measured frame time and draws itself in its render step. R restarts the
// level, Escape or closing the window quits. Every run is recorded and its replay saved in the replay store
// when it ends.
//
// Given a replay, the window shows it instead: the recorded frames at the speed they were
// played, Tab doubling the speed up to 16 times and back, R from the start.
class PlayWindow {
public:
    // `frameLimit` > 0 closes the window after that many frames (smoke tests); 0 plays until quit.
    // With `replay`, the options' content (when not empty) is the folder to show it on.
    explicit PlayWindow(SimulationOptions options, int frameLimit = 0, std::string replay = {});
    ~PlayWindow();

    // Returns the exit status: 0 after a normal quit, 1 when no window could be made, 2 when the
    // content is refused (at the start, or when R reloads it from disk). In the browser the frames go
    // on after it returns (see engine::MainLoop): the window must outlive the call, and `err` too.
    int Run(std::ostream& err);
    // Also writes the trace, one JSON object per line, to `out` (the browser page's console).
    void EchoTraceTo(std::ostream& out) { _traceEcho = &out; }

private:
    // The window, renderer and first session; the exit status, 0 when the frames can start.
    int Open(std::ostream& err);
    // One shown frame; false once the window is to close.
    bool ShowFrame(std::ostream& err);
    // The exit status after the last frame.
    int Close(std::ostream& err);
    bool StartSession(std::ostream& err);
    void OpenFeedbackDevices();
    bool StartReplay(std::ostream& err);
    // Saves the run's replay when `err` is given (the window is closing or the level restarts).
    void EndSession(std::ostream* err);
    void StepWorld(float dt);
    engine::World& World();
    void SaveReplay(std::ostream& err);
    // False once the player asked to quit.
    bool HandleEvents(std::ostream& err);
    // False when the key ends the window (Escape, or a restart whose content is refused).
    bool OnKey(engine::WindowKey key, std::ostream& err);
    void Resize();
    void ShowStateInTitle();

    SimulationOptions _options;
    int _frameLimit = 0;
    std::string _replayFile;
    std::unique_ptr<ReplayPlayer> _replay;
    ReplayPace _pace;
    std::vector<std::string> _traceLines;
    std::unique_ptr<std::ostream> _nullOut;
    std::unique_ptr<engine::Window> _window;
    std::unique_ptr<engine::Renderer> _renderer;
    // The devices outlive every session's world, which only borrows them.
    std::unique_ptr<engine::SdlMixerAudio> _audio;
    std::unique_ptr<engine::HapticsBackend> _haptics;
    std::unique_ptr<TraceWriter> _trace;
    std::unique_ptr<GameSession> _session;
    // Both hold on to the session's world (the outcome to its game manager), so they go before it does.
    std::unique_ptr<LevelOutcome> _outcome;
    engine::SdlTouchInput* _touches = nullptr;
    bool _quitRequested = false;
    std::string _title;
    engine::FrameClock _clock;
    int _framesShown = 0;
    int _status = 0;
    std::ostream* _traceEcho = nullptr;
};

} // namespace app
