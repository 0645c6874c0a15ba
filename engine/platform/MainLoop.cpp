#include "engine/platform/MainLoop.h"

#include <memory>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

namespace engine {

namespace {

struct Loop {
    MainLoop::Frame frame;
    MainLoop::Finish finish;
};

#if defined(__EMSCRIPTEN__)
// One animation frame; the loop ends (and its state goes) the first time the frame says so.
void BrowserFrame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->frame()) {
        return;
    }
    emscripten_cancel_main_loop();
    const std::unique_ptr<Loop> ended(loop);
    if (ended->finish) {
        ended->finish();
    }
}
#endif

} // namespace

void MainLoop::Run(Frame frame, Finish finish) {
    auto loop = std::make_unique<Loop>(Loop{std::move(frame), std::move(finish)});
#if defined(__EMSCRIPTEN__)
    // 0 frames per second: the page's animation frames; false: return instead of unwinding the stack.
    emscripten_set_main_loop_arg(&BrowserFrame, loop.release(), 0, false);
#else
    while (loop->frame()) {
    }
    if (loop->finish) {
        loop->finish();
    }
#endif
}

bool MainLoop::PacedByDisplay() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return false;
#endif
}

} // namespace engine
