#include "app/PlayWindow.h"

#include <ostream>
#include <utility>

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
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
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 1; HandleEvents(err); ++frame) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        _session->Step(dt);
        _renderer->Render(_session->world(), _window->drawableWidth(), _window->drawableHeight());
        _window->SwapBuffers();
        ShowStateInTitle();
        WaitForTargetFrameRate(now);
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
    _banner = std::make_unique<EndOfLevelBanner>(_session->world());
    if (_options.autopilot.empty()) {
        _powerChoice = std::make_unique<PowerChoiceStandIn>();
    }
    if (_options.input.empty() && _options.autopilot.empty()) {
        auto& input = _session->world().GetService<engine::InputSystem>();
        _touches = &input.SetBackend(std::make_unique<engine::SdlTouchInput>());
        Resize();
    }
    return true;
}

void PlayWindow::EndSession() {
    _touches = nullptr;
    _powerChoice.reset();
    _banner.reset();
    _session.reset();
}

bool PlayWindow::HandleEvents(std::ostream& err) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            return false;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            Resize();
        }
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            if (event.key.keysym.sym == SDLK_ESCAPE) {
                return false;
            }
            if (event.key.keysym.sym == SDLK_r && !StartSession(err)) {
                return false;
            }
        }
        if (_touches != nullptr) {
            _touches->Feed(event);
        }
    }
    return !_quitRequested;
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
        SDL_SetWindowTitle(_window->handle(), _title.c_str());
    }
}

void PlayWindow::WaitForTargetFrameRate(unsigned long long frameStart) const {
    const int target = engine::Application::targetFrameRate();
    if (target <= 0) {
        return; // vsync paces the frames
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 due = frameStart + frequency / static_cast<Uint64>(target);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now < due) {
        SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    }
}

} // namespace app
