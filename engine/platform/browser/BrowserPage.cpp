#include "engine/platform/browser/BrowserPage.h"

#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace engine {

namespace {

// clang-format off
EM_JS(void, slingdash_show_failure, (const char* message), {
    if (Module["showFailure"]) {
        Module["showFailure"](UTF8ToString(message));
    }
});
// clang-format on

// The same window events SDL sends when a desktop window loses or regains its focus.
void PushFocus(bool focused) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* change, void*) {
    PushFocus(change->hidden == 0);
    return EM_FALSE;
}

} // namespace

std::string BrowserPage::StorePath() {
    return "/store/store.sqlite3";
}

void BrowserPage::FollowVisibility() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibilityChange);
}

void BrowserPage::ShowFailure(const std::string& message) {
    slingdash_show_failure(message.c_str());
}

} // namespace engine
