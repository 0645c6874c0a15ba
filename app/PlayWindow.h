#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/Simulation.h"

namespace engine {
class Renderer;
class SdlTouchInput;
class Window;
} // namespace engine

namespace app {

class EndOfLevelBanner;
class GameSession;
class PowerChoiceStandIn;

// The game in a window: the window's finger and mouse events become touches (the left mouse button is
// finger 0), the world steps on the measured frame time and the renderer draws it in the world's
// render step. R restarts the level, Escape or closing
// the window quits.
class PlayWindow {
public:
    // `frameLimit` > 0 closes the window after that many frames (smoke tests); 0 plays until quit.
    explicit PlayWindow(SimulationOptions options, int frameLimit = 0);
    ~PlayWindow();

    // Returns the exit status: 0 after a normal quit, 1 when no window could be made, 2 when the
    // content is refused (at the start, or when R reloads it from disk).
    int Run(std::ostream& err);

private:
    bool StartSession(std::ostream& err);
    void EndSession();
    // False once the player asked to quit.
    bool HandleEvents(std::ostream& err);
    void Resize();
    void ShowStateInTitle();

    SimulationOptions _options;
    int _frameLimit = 0;
    std::unique_ptr<engine::Window> _window;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<GameSession> _session;
    // Both hold on to the session's world, so they go before it does.
    std::unique_ptr<EndOfLevelBanner> _banner;
    std::unique_ptr<PowerChoiceStandIn> _powerChoice;
    engine::SdlTouchInput* _touches = nullptr;
    bool _quitRequested = false;
    std::string _title;
};

} // namespace app
