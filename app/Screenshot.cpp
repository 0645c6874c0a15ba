/*
 * Sets the screen to the picture's size, loads the content, plays all the frames and only then
 * creates the renderer and saves the world as it stands. The size comes before the load, so
 * content is loaded and played at the size it is drawn at.
 */
#include "app/Screenshot.h"

#include <memory>
#include <ostream>

#include "engine/core/Screen.h"

#include "app/GameSession.h"
#include "app/Snapshotter.h"

namespace app {

int RunScreenshot(const ScreenshotOptions& options, std::ostream& out, std::ostream& err) {
    engine::Screen::SetResolution(options.width, options.height);
    std::unique_ptr<GameSession> session = GameSession::Load(WithDefaultChoice(options.run), err);
    if (!session) {
        return 2;
    }
    for (int frame = 0; frame < options.run.frames; ++frame) {
        session->Step(options.run.dt);
    }
    std::string error;
    std::unique_ptr<Snapshotter> snapshotter = Snapshotter::Create(options.width, options.height, error);
    // Creating and saving both put their reason in `error`, so one message covers either failure.
    if (!snapshotter || !snapshotter->Save(session->world(), options.out, error)) {
        err << "slingdash: no screenshot: " << error << "\n";
        return 1;
    }
    out << "slingdash: wrote " << options.out << "\n";
    return 0;
}

} // namespace app
