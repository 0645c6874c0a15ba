#include "app/Simulation.h"

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Trace.h"
#include "game/flow/LevelController.h"

#include "app/GameSession.h"
#include "app/Replay.h"
#include "app/SoundCapture.h"
#include "app/TraceWriter.h"

namespace app {

namespace {
// Wins so far: each level instance brings its own controller, which declares its win once.
class LevelCounter {
public:
    int CountWins() {
        const game::LevelController* level = game::LevelController::Instance();
        if (level != nullptr && level->triggerWin && level->id() != _counted) {
            _counted = level->id();
            ++_wins;
        }
        return _wins;
    }

private:
    engine::ObjectId _counted = engine::NoObject;
    int _wins = 0;
};
} // namespace

namespace {

// The trace's detail level for one run, off again however the run ends.
struct DetailLevel {
    explicit DetailLevel(bool on) { engine::Trace::SetDetail(on); }
    ~DetailLevel() { engine::Trace::SetDetail(false); }
    DetailLevel(const DetailLevel&) = delete;
    DetailLevel& operator=(const DetailLevel&) = delete;
};

const char* PlayerOf(const SimulationOptions& options) {
    if (!options.autopilot.empty()) {
        return "bot";
    }
    return options.input.empty() ? "none" : "timeline";
}
} // namespace

SimulationOptions WithDefaultChoice(SimulationOptions options) {
    if (options.choose.empty() && options.autopilot.empty()) {
        options.choose = "first";
    }
    return options;
}

int RunSimulation(const SimulationOptions& asked, std::ostream& out, std::ostream& err) {
    const SimulationOptions options = WithDefaultChoice(asked);
    std::string refusal;
    if (!options.record.empty() && !Replay::CanSaveTo(options.record, refusal)) {
        err << "slingdash: replay not saved: " << refusal << "\n";
        return 1; // before the run, which would only be lost
    }
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SoundCapture> sound;
    std::vector<std::string> lines;
    {
        TraceWriter trace(out);
        DetailLevel detail(options.traceLevel == "detail");
        if (!options.record.empty()) {
            trace.SetLineObserver([&lines](const std::string& line) { lines.push_back(line); });
        }
        // Headless, on the phone screen it starts with, whatever a window or a picture set before.
        engine::Screen::Reset();
        session = GameSession::Load(options, err);
        if (!session) {
            return 2;
        }
        if (!options.input.empty() || !options.autopilot.empty()) {
            session->TraceTouches();
        }
        if (!options.record.empty()) {
            session->StartRecording(options, PlayerOf(options));
        }
        // A trace that cannot be written is a failed run: stop at once rather than play on unseen.
        LevelCounter levels;
        if (!options.sound.empty()) {
            sound = std::make_unique<SoundCapture>(session->world());
        }
        int after = -1; // frames still to run once the last level asked for is won
        for (int frame = 0; frame < options.frames && out && after != 0; ++frame) {
            session->Step(options.dt);
            if (sound) {
                sound->AfterFrame();
            }
            if (options.levels > 0 && after < 0 && levels.CountWins() >= options.levels) {
                after = static_cast<int>(1.0f / options.dt); // a second more, so its end is seen
            } else if (after > 0) {
                --after;
            }
        }
    } // the trace writer writes its last lines as it goes
    out.flush();
    if (!out) {
        err << "slingdash: cannot write the trace to " << options.traceName << "\n";
        return 1;
    }
    if (sound && !sound->Finish(options.sound, err)) {
        return 1;
    }
    std::string error;
    if (session->recorder() != nullptr) {
        session->recorder()->Finish(std::move(lines), session->world());
    }
    if (session->recorder() != nullptr && !session->recorder()->replay().Save(options.record, error)) {
        err << "slingdash: replay not saved: " << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace app
