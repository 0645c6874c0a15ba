#pragma once

#include <memory>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/gl/RenderTarget.h"

namespace engine {

class Renderer;
class Window;
class World;

// A hidden window for its GL context, a renderer and an offscreen target of one size: what
// screenshots, the rendering tests and the render benchmark draw with. Needs a video driver that
// makes GL contexts; SDL_VIDEODRIVER=offscreen does so with no display.
class OffscreenView {
public:
    struct Options {
        int width = 540;
        int height = 960;
        // A GLES 3.0 context first, desktop 3.3 core if there is none.
        bool preferGles = false;
        int samples = RenderTarget::kDefaultSamples;
    };

    // Null with `error` set when the window, the context, the shaders or the target fail.
    static std::unique_ptr<OffscreenView> Create(const Options& options, std::string& error);
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    // Draws the world into the target, then binds the window's framebuffer again.
    void Draw(World& world);
    PixelImage ReadPixels() const { return _target->ReadPixels(); }

    Renderer& renderer() const { return *_renderer; }
    RenderTarget& target() const { return *_target; }
    Window& window() const { return *_window; }

private:
    OffscreenView() = default;

    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<RenderTarget> _target;
};

} // namespace engine
