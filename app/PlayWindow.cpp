#include "app/PlayWindow.h"

#include <ostream>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/SdlTouchInput.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/Renderer.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"

#include "app/EndOfLevelBanner.h"
#include "app/GameSession.h"
#include "app/PowerChoiceStandIn.h"

namespace app {

PlayWindow::PlayWindow(SimulationOptions options, int frameLimit)
    : _options(std::move(options)), _frameLimit(frameLimit) {}

PlayWindow::~PlayWindow() {
    engine::Application::OnQuitting().Remove(this);
    EndSession();
    _renderer.reset();
    _window.reset();
}

int PlayWindow::Run(std::ostream& err) {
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
    engine::Application::OnQuitting().Add(this, [this] { _quitRequested = true; });
    Resize();
    if (!StartSession(err)) {
        return 2;
    }
    engine::FrameClock clock;
    for (int frame = 1; HandleEvents(err); ++frame) {
        // The world draws itself in its render step (see StartSession), before its end-of-frame
        // destruction, so objects that go this frame are in this frame's picture.
        _session->Step(clock.Tick());
        _window->SwapBuffers();
        ShowStateInTitle();
        clock.WaitForFrameRate(engine::Application::targetFrameRate());
        if (frame == _frameLimit) {
            break;
        }
    }
    return _session ? 0 : 2;
}

bool PlayWindow::StartSession(std::ostream& err) {
    EndSession(); // one world at a time: the old level goes before the new one loads
    _session = GameSession::Load(_options, err);
    if (!_session) {
        return false;
    }
    engine::World& world = _session->world();
    world.OnRender().Add(this, [this, &world] {
        _renderer->Render(world, _window->drawableWidth(), _window->drawableHeight());
    });
    _banner = std::make_unique<EndOfLevelBanner>(world);
    if (_options.autopilot.empty()) {
        _powerChoice = std::make_unique<PowerChoiceStandIn>();
    }
    if (_options.input.empty() && _options.autopilot.empty()) {
        auto& input = world.GetService<engine::InputSystem>();
        _touches = &input.SetBackend(std::make_unique<engine::SdlTouchInput>());
        _window->RouteTouchesTo(_touches);
        Resize();
    }
    return true;
}

void PlayWindow::EndSession() {
    if (_window) {
        _window->RouteTouchesTo(nullptr);
    }
    _touches = nullptr;
    _powerChoice.reset();
    _banner.reset();
    _session.reset();
}

bool PlayWindow::HandleEvents(std::ostream& err) {
    const bool open = _window->PollEvents([&](const engine::WindowEvent& event) {
        switch (event.kind) {
        case engine::WindowEvent::Kind::Quit:
            return false;
        case engine::WindowEvent::Kind::Resized:
            Resize();
            return true;
        case engine::WindowEvent::Kind::KeyPressed:
            if (event.key == engine::WindowKey::Escape) {
                return false;
            }
            return event.key != engine::WindowKey::R || StartSession(err);
        }
        return true;
    });
    return open && !_quitRequested;
}

void PlayWindow::Resize() {
    engine::Screen::SetResolution(_window->drawableWidth(), _window->drawableHeight());
    if (_touches != nullptr) {
        _touches->SetSurface(_window->windowWidth(), _window->windowHeight(), _window->drawableWidth(),
                             _window->drawableHeight());
    }
}

// Until the game has its own menus, the title bar says what state the level is in.
void PlayWindow::ShowStateInTitle() {
    const game::GameManager* manager = game::GameManager::Instance();
    const char* state = manager != nullptr ? game::ToString(manager->CurrentState()) : "no game manager";
    std::string title = std::string("Slingdash - ") + state + " - R restarts, Esc quits";
    if (title != _title) {
        _title = std::move(title);
        _window->SetTitle(_title);
    }
}

} // namespace app
