#include "engine/platform/Window.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include <SDL.h>

#include "engine/platform/SdlTouchInput.h"
#include "engine/render/gl/Gl.h"

namespace engine {

namespace {

struct ContextRequest {
    int profile;
    int major;
    int minor;
};

constexpr ContextRequest kCore{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3};
constexpr ContextRequest kGles{SDL_GL_CONTEXT_PROFILE_ES, 3, 0};

#if defined(__EMSCRIPTEN__)
constexpr bool kGlesOnly = true;
#else
constexpr bool kGlesOnly = false;
#endif

// Smooth edges where the driver offers multisampling (phones do it almost for free).
constexpr int kSamples = 4;

void RequestContext(const ContextRequest& request, int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

Uint32 WindowFlags(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    return flags;
}

// Without a runtime folder (or an absolute socket path) no Wayland compositor can be reached, and
// the Wayland library says so on standard error at every try. SDL tries Wayland first, so in that case
// it is left out of SDL's list; a driver named in SDL_VIDEODRIVER still wins over this.
void SkipUnreachableWayland() {
#if defined(__EMSCRIPTEN__)
    return; // the page is the one video driver
#else
    const char* socket = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if ((socket != nullptr && socket[0] == '/') || (runtime != nullptr && runtime[0] != '\0')) {
        return;
    }
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        if (name == "wayland") {
            continue;
        }
        if (!drivers.empty()) {
            drivers += ',';
        }
        drivers += name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
#endif
}

// SDL keeps a count of subsystem users, so every window holds one reference of its own.
bool InitVideo(std::string& error) {
    SkipUnreachableWayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video init failed: ") + SDL_GetError();
        return false;
    }
    return true;
}

// Once a context has been made, SDL's video and its GL driver stay loaded until the process ends:
// making the next window (tests, screenshots) skips the driver's start-up, and the driver's
// one-time allocations stay attributable to it instead of to an unloaded library.
void KeepDriverLoaded() {
    static const bool kept = [] {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_LoadLibrary(nullptr);
        return true;
    }();
    (void)kept;
}

WindowKey KeyOf(SDL_Keycode code) {
    switch (code) {
#if !defined(__EMSCRIPTEN__)
    case SDLK_ESCAPE: // a page is left by its browser, never by a key
        return WindowKey::Escape;
#endif
    case SDLK_r:
        return WindowKey::R;
    case SDLK_TAB:
        return WindowKey::Tab;
    case SDLK_t:
        return WindowKey::T;
    default:
        return WindowKey::Other;
    }
}

// The window event an SDL event stands for, if it stands for one.
bool Translate(const SDL_Event& event, WindowEvent& out) {
    if (event.type == SDL_QUIT) {
        out = {WindowEvent::Kind::Quit, WindowKey::Other};
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        out = {WindowEvent::Kind::Resized, WindowKey::Other};
        return true;
    }
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        out = {WindowEvent::Kind::KeyPressed, KeyOf(event.key.keysym.sym)};
        return true;
    }
    return false;
}

struct Made {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

Made TryCreateWith(const WindowOptions& options, const ContextRequest& request, int samples) {
    RequestContext(request, samples);
    Made made;
    made.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, WindowFlags(options));
    if (made.window == nullptr) {
        return made;
    }
    made.context = SDL_GL_CreateContext(made.window);
    if (made.context == nullptr) {
        SDL_DestroyWindow(made.window);
        made.window = nullptr;
        // The window that went away leaves shown, hidden and focus-lost events behind; read as the
        // next window's, they would pause the game before it starts.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
    }
    return made;
}

Made TryCreate(const WindowOptions& options, const ContextRequest& request) {
    const Made made = TryCreateWith(options, request, kSamples);
    return made.context != nullptr ? made : TryCreateWith(options, request, 1);
}

} // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    if (!InitVideo(error)) {
        return nullptr;
    }
    // A page has WebGL 2, which is GLES 3.0, and nothing else.
    const bool gles = options.preferGles || kGlesOnly;
    const ContextRequest& first = gles ? kGles : kCore;
    const ContextRequest& second = gles ? kCore : kGles;
    Made made = TryCreate(options, first);
    if (made.context == nullptr) {
        const std::string firstError = SDL_GetError();
        made = TryCreate(options, second);
        if (made.context == nullptr) {
            error = "no OpenGL 3.3 core or GLES 3.0 context (" + firstError + "; " + SDL_GetError() + ")";
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return nullptr;
        }
    }
    SDL_GL_MakeCurrent(made.window, made.context);
    KeepDriverLoaded();
    // Late swap tearing where the driver offers it, plain vsync otherwise.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(1);
    } else if (!options.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    return std::unique_ptr<Window>(new Window(made.window, made.context, !gl::IsDesktopContext()));
}

bool Window::IsDisplayAvailable() {
    SkipUnreachableWayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // The offscreen and dummy drivers report a display nobody can see.
    const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const bool hasDisplay = SDL_GetNumVideoDisplays() > 0 && driver != "offscreen" && driver != "dummy";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return hasDisplay;
}

Window::~Window() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(_window, title.c_str());
}

bool Window::PollEvents(const std::function<bool(const WindowEvent&)>& handle) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        WindowEvent translated;
        if (Translate(event, translated) && !handle(translated)) {
            return false;
        }
        // Read after the handler, which may have routed the touches elsewhere.
        if (_touches != nullptr) {
            _touches->Feed(event);
        }
    }
    return true;
}

int Window::drawableWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(_window, &w, nullptr);
    return w;
}

int Window::drawableHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(_window, nullptr, &h);
    return h;
}

int Window::windowWidth() const {
    int w = 0;
    SDL_GetWindowSize(_window, &w, nullptr);
    return w;
}

int Window::windowHeight() const {
    int h = 0;
    SDL_GetWindowSize(_window, nullptr, &h);
    return h;
}

} // namespace engine
