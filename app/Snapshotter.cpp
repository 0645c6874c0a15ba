#include "app/Snapshotter.h"

#include <cstdlib>
#include <filesystem>

#include "engine/input/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/Renderer.h"

namespace app {

bool UseOffscreenVideoWithoutDisplay() {
    if (std::getenv("SDL_VIDEODRIVER") != nullptr || engine::Window::IsDisplayAvailable()) {
        return false;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return true;
}

std::unique_ptr<Snapshotter> Snapshotter::Create(int width, int height, std::string& error) {
    UseOffscreenVideoWithoutDisplay();
    std::unique_ptr<Snapshotter> snapshotter(new Snapshotter());
    engine::WindowOptions options;
    options.visible = false;
    options.width = width;
    options.height = height;
    snapshotter->_window = engine::Window::Create(options, error);
    if (!snapshotter->_window) {
        return nullptr;
    }
    snapshotter->_renderer = engine::Renderer::Create(error);
    if (!snapshotter->_renderer) {
        return nullptr;
    }
    snapshotter->_target = engine::RenderTarget::Create(width, height, error);
    if (!snapshotter->_target) {
        return nullptr;
    }
    return snapshotter;
}

Snapshotter::~Snapshotter() {
    // GL objects go before the context that owns them.
    _target.reset();
    _renderer.reset();
    _window.reset();
}

bool Snapshotter::Save(engine::World& world, const std::string& path, std::string& error) {
    const int width = _target->width();
    const int height = _target->height();
    // The camera projects onto the screen size, so the picture is taken at the screen's size.
    engine::Screen::SetResolution(width, height);
    _target->Bind();
    _renderer->Render(world, width, height);
    engine::RenderTarget::BindDefault();
    const std::filesystem::path file(path);
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (!_target->SavePng(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace app
