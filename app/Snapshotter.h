#pragma once

#include <memory>
#include <string>

namespace engine {
class OffscreenView;
class World;
} // namespace engine

namespace app {

// Renders a world into an offscreen picture and saves it as a PNG. Its GL context comes from a
// hidden window, on the display-less offscreen video driver when there is no display, so
// screenshots work on a build machine.
class Snapshotter {
public:
    static std::unique_ptr<Snapshotter> Create(int width, int height, std::string& error);
    ~Snapshotter();

    bool Save(engine::World& world, const std::string& path, std::string& error);

private:
    explicit Snapshotter(std::unique_ptr<engine::OffscreenView> view);

    std::unique_ptr<engine::OffscreenView> _view;
};

// Picks SDL's offscreen video driver when no display answers and no driver was chosen. Returns true
// when it had to.
bool UseOffscreenVideoWithoutDisplay();

} // namespace app
