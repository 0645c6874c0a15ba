/*
 * Runs a session for a set number of frames without a window, saves pictures at even intervals and
 * ends with a summary of how the levels went. Progress notes and errors go to one stream, picture
 * names and the summary to the other. Pictures are optional: with no snapshotter the same frames
 * are stepped and the summary is still printed.
 */
#include "app/HeadlessDemo.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>

#include "engine/core/Screen.h"
#include "game/core/GameState.h"
#include "game/flow/GameManager.h"
#include "game/levels/LevelTitle.h"

#include "app/GameSession.h"
#include "app/LevelOutcome.h"
#include "app/Snapshotter.h"

namespace app {

namespace {
std::string ShotPath(const std::string& folder, int frame) {
    return (std::filesystem::path(folder) / ("frame-" + std::to_string(frame) + ".png")).string();
}
} // namespace

// Returns 2 when the session cannot be loaded, 1 when a picture cannot be saved, which ends the
// demo at that frame, and 0 otherwise, whether or not a level was won.
int RunHeadlessDemo(const HeadlessDemoOptions& options, std::ostream& out, std::ostream& err) {
    // Set before loading and equal to the snapshotter's size below; change the two together.
    engine::Screen::SetResolution(540, 960);
    std::unique_ptr<GameSession> session = GameSession::Load(options.run, err);
    if (!session) {
        return 2;
    }
    // Announced once the content is known to load, so a refused folder is all a user sees.
    const char* player = options.run.input.empty() ? "the bot plays" : "the timeline plays";
    err << "slingdash: no display here; " << player << " \"" << options.run.content
        << "\" headless, saving pictures to " << options.shotsFolder << "/\n";
    // Created before the first step, so it is in place for the whole demo; its totals are read at
    // the end.
    const LevelOutcome outcome;
    std::string error;
    std::unique_ptr<Snapshotter> snapshotter = Snapshotter::Create(540, 960, error);
    if (!snapshotter) {
        err << "slingdash: no GL context for pictures (" << error << "); running the demo without them\n";
    }
    const int frames = options.run.frames;
    // At most one picture per frame and never a divisor of zero: 4 shots over 3 frames become 3,
    // and 0 frames still give 1.
    const int shots = std::max(1, std::min(options.shots, frames));
    int nextShot = 1;
    for (int frame = 1; frame <= frames; ++frame) {
        session->Step(options.run.dt);
        // Integer division spreads the pictures: 10 frames and 4 shots give frames 2, 5, 7 and 10.
        // The last threshold equals the frame count, so the final frame is included.
        if (frame < nextShot * frames / shots) {
            continue;
        }
        ++nextShot;
        if (!snapshotter) {
            continue;
        }
        const std::string path = ShotPath(options.shotsFolder, frame);
        if (!snapshotter->Save(session->world(), path, error)) {
            err << "slingdash: " << error << "\n";
            return 1;
        }
        out << "slingdash: frame " << frame << " -> " << path << "\n";
    }
    // Without a game manager the summary reports the state as unknown.
    const game::GameManager* manager = game::GameManager::Instance();
    const char* state = manager != nullptr ? game::ToString(manager->CurrentState()) : "unknown";
    // `play` opens where the player's store says; say which level is on screen.
    if (const auto* level = session->world().FindObjectOfType<game::LevelTitle>()) {
        out << "slingdash: level on screen: " << game::LevelTitle::Of(level->gameObject()) << "\n";
    }
    out << "slingdash: demo over after " << frames << " frames, levels won " << outcome.wins() << ", lost "
        << outcome.losses() << "; the one on screen: ";
    if (outcome.outcome() == LevelOutcome::Outcome::Playing) {
        out << "still playing (game state " << state << ")\n";
    } else {
        out << LevelOutcome::Describe(outcome.outcome()) << " (game state " << state << ")\n";
    }
    return 0;
}

} // namespace app
