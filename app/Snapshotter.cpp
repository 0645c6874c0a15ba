/*
 * Draws a world into an offscreen view and writes the result as a PNG. Creation first settles the
 * video driver through the environment, then builds the view, which the object owns and reuses for
 * each save.
 */
#include "app/Snapshotter.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Screen.h"
#include "engine/platform/OffscreenView.h"
#include "engine/platform/Window.h"

namespace app {

bool UseOffscreenVideoWithoutDisplay() {
    // A driver already named in the environment wins, and the display is then not even probed.
    if (std::getenv("SDL_VIDEODRIVER") != nullptr || engine::Window::IsDisplayAvailable()) {
        return false;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return true;
}

std::unique_ptr<Snapshotter> Snapshotter::Create(int width, int height, std::string& error) {
    // Must come before the view is created, since SDL reads the variable when its video starts.
    UseOffscreenVideoWithoutDisplay();
    engine::OffscreenView::Options options;
    options.width = width;
    options.height = height;
    std::unique_ptr<engine::OffscreenView> view = engine::OffscreenView::Create(options, error);
    if (!view) {
        return nullptr;
    }
    // The constructor is private, which `std::make_unique` could not call.
    return std::unique_ptr<Snapshotter>(new Snapshotter(std::move(view)));
}

Snapshotter::Snapshotter(std::unique_ptr<engine::OffscreenView> view) : _view(std::move(view)) {}

// Defined here, where `OffscreenView` is a complete type, as `unique_ptr` needs that to delete it.
Snapshotter::~Snapshotter() = default;

bool Snapshotter::Save(engine::World& world, const std::string& path, std::string& error) {
    // The camera projects onto the screen size, so the picture is taken at the screen's size.
    engine::Screen::SetResolution(_view->target().width(), _view->target().height());
    _view->Draw(world);
    const std::filesystem::path file(path);
    std::error_code ignored;
    // A bare file name has no parent folder to make. A failure to make one is ignored, because
    // writing the PNG then fails and gives the reason.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    std::string reason;
    if (!_view->target().SavePng(path, reason)) {
        error = "cannot write " + path + ": " + reason;
        return false;
    }
    return true;
}

} // namespace app
