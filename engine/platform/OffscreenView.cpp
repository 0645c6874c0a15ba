/*
 * Builds a hidden window, a renderer and a render target in that order, draws worlds into the
 * target, and tears the three down in reverse.
 */
#include "engine/platform/OffscreenView.h"

#include "engine/platform/Window.h"
#include "engine/render/gl/Renderer.h"

namespace engine {

std::unique_ptr<OffscreenView> OffscreenView::Create(const Options& options, std::string& error) {
    // Owned from the start, so an early return destroys whatever was already made.
    std::unique_ptr<OffscreenView> view(new OffscreenView());
    WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.visible = false;
    window.vsync = false;
    window.preferGles = options.preferGles;
    view->_window = Window::Create(window, error);
    if (!view->_window) {
        return nullptr;
    }
    // Must follow Window::Create, which makes the GL context current.
    view->_renderer = Renderer::Create(error);
    if (!view->_renderer) {
        return nullptr;
    }
    view->_target = RenderTarget::Create(options.width, options.height, error, options.samples);
    if (!view->_target) {
        return nullptr;
    }
    return view;
}

OffscreenView::~OffscreenView() {
    // GL objects go before the context that owns them.
    _target.reset();
    _renderer.reset();
    _window.reset();
}

void OffscreenView::Draw(World& world) {
    // Bound before rendering, so the image lands in the target at the target's own size.
    _target->Bind();
    _renderer->Render(world, _target->width(), _target->height());
    RenderTarget::BindDefault();
}

} // namespace engine
