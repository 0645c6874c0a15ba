#pragma once

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class SdlTouchInput;

// The keys the shell reacts to; every other key reads as Other.
enum class WindowKey { Other, Escape, R, Tab, T };

// What happened to the window since the last poll, apart from fingers and the mouse.
struct WindowEvent {
    enum class Kind { Quit, Resized, KeyPressed };
    Kind kind = Kind::Quit;
    WindowKey key = WindowKey::Other;
};

struct WindowOptions {
    std::string title = "Slingdash";
    int width = 540;
    int height = 960;
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
    // Ask for GLES 3.0 first (what phones have), falling back to desktop 3.3 core.
    bool preferGles = false;
};

// The game's window and its GL context (3.3 core, or GLES 3.0 where core is not offered or the
// options prefer it), current on the creating thread for the window's whole life. A hidden window
// still has a full context, which is how screenshots and tests render with no display.
class Window {
public:
    // Null with `error` set when SDL, the window or the context cannot be made.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    // True when SDL video starts with a driver that shows windows to someone (not offscreen or dummy).
    static bool IsDisplayAvailable();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SwapBuffers();
    void SetTitle(const std::string& title);

    // Where finger and mouse events go from the next event on; null drops them.
    void RouteTouchesTo(SdlTouchInput* touches) { _touches = touches; }
    // Takes every pending event: quit, resize and key presses go to `handle`, finger and mouse
    // events to the routed touches. Stops, returning false, as soon as `handle` returns false.
    bool PollEvents(const std::function<bool(const WindowEvent&)>& handle);

    // Framebuffer size in pixels (larger than the window size on high-DPI screens).
    int drawableWidth() const;
    int drawableHeight() const;
    // Window size in points.
    int windowWidth() const;
    int windowHeight() const;
    // True for a GLES context, false for desktop core.
    bool isGles() const { return _gles; }

private:
    Window(SDL_Window* window, void* context, bool gles) : _window(window), _context(context), _gles(gles) {}

    SDL_Window* _window = nullptr;
    void* _context = nullptr; // SDL_GLContext
    bool _gles = false;
    SdlTouchInput* _touches = nullptr;
};

} // namespace engine
