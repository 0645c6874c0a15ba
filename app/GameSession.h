#pragma once

#include <iosfwd>
#include <memory>

#include "engine/core/World.h"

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
    void Step(float dt) { _world->Step(dt); }

private:
    GameSession() = default;
    bool LoadContent(const SimulationOptions& options, std::ostream& err);
    bool LoadTimeline(const SimulationOptions& options, std::ostream& err);
    bool StartAutoPilot(const SimulationOptions& options, std::ostream& err);

    std::unique_ptr<engine::World> _world = std::make_unique<engine::World>();
};

} // namespace app
