#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "engine/core/World.h"

#include "app/ChoiceTaker.h"
#include "app/ReplayRecorder.h"
#include "app/Simulation.h"

namespace app {

// One run of the game: a world with the content loaded, the seed set and, when asked, a touch
// timeline or the bot playing. Every run mode (sim, play, screenshot) starts from one of these, so they all
// load and check content the same way.
class GameSession {
public:
    // Null when the content, an override or the timeline is refused; the reasons go to `err`.
    static std::unique_ptr<GameSession> Load(const SimulationOptions& options, std::ostream& err);

    engine::World& world() { return *_world; }
    void Step(float dt) {
        if (_recorder) {
            _recorder->AddFrame(dt);
        }
        _world->Step(dt);
    }

    // Records a replay of this run from here on (call it before the first frame); `player` says
    // who plays ("window", "bot", "timeline" or "none").
    ReplayRecorder& StartRecording(const SimulationOptions& options, const std::string& player);
    ReplayRecorder* recorder() const { return _recorder.get(); }

    // Traces a "touch" event whenever a finger lands, lifts or is cancelled.
    void TraceTouches();

private:
    GameSession() = default;
    // Writes a run in the middle of the set to the store, for the keeper to read at creation.
    void PlaceRun(const game::RunState& run);
    bool LoadContent(const SimulationOptions& options, std::ostream& err);
    bool LoadTimeline(const SimulationOptions& options, std::ostream& err);
    bool StartAutoPilot(const SimulationOptions& options, std::ostream& err);
    bool StartChoosing(const SimulationOptions& options, std::ostream& err);
    bool ForceLevel(const SimulationOptions& options, std::ostream& err);

    std::unique_ptr<engine::World> _world = std::make_unique<engine::World>();
    std::unique_ptr<ReplayRecorder> _recorder;
    // Declared after the world, so it goes first.
    std::unique_ptr<ChoiceTaker> _chooser;
    std::string _storeAtStart;
    // The level --level picked, by index (endless levels after the set); -1 for the stored one.
    int _level = -1;
};

} // namespace app
