// The game in a browser page: the window's frames run from the page's animation frames, touches and
// the mouse drive the stick, the store lives in IndexedDB. The page's script passes `--trace` when the
// address asks for it (`?trace=1`), and the trace then goes to the console, one JSON object a line.
#include <iostream>
#include <string_view>

#include "engine/platform/browser/BrowserPage.h"

#include "app/PlayWindow.h"

int main(int argc, char** argv) {
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        trace = trace || std::string_view(argv[i]) == "--trace";
    }
    app::SimulationOptions options;
    options.content = "/content";
    options.store = engine::BrowserPage::StorePath();
    // The page's frames go on after main returns, so the window lives as long as the page.
    static app::PlayWindow window(options);
    if (trace) {
        window.EchoTraceTo(std::cout);
    }
    engine::BrowserPage::FollowVisibility();
    const int status = window.Run(std::cerr);
    if (status != 0) {
        engine::BrowserPage::ShowFailure(status == 1 ? "This browser cannot run the game: no WebGL 2."
                                                     : "The game's content could not be loaded.");
    }
    return status;
}
