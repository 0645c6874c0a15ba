#pragma once

#include <memory>
#include <string>

namespace engine {
class RenderTarget;
class Renderer;
class Window;
class World;
} // namespace engine

namespace app {

// Renders a world into an offscreen picture and saves it as a PNG. It makes its own hidden window
// for the GL context, falling back to the display-less offscreen video driver when there is no
// display, so screenshots work on a build machine.
class Snapshotter {
public:
    static std::unique_ptr<Snapshotter> Create(int width, int height, std::string& error);
    ~Snapshotter();

    bool Save(engine::World& world, const std::string& path, std::string& error);

private:
    Snapshotter() = default;

    std::unique_ptr<engine::Window> _window;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<engine::RenderTarget> _target;
};

// Picks SDL's offscreen video driver when no display answers and no driver was chosen. Returns true
// when it had to.
bool UseOffscreenVideoWithoutDisplay();

} // namespace app
