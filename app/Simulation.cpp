#include "app/Simulation.h"

#include "app/TraceWriter.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"

#include <ostream>

namespace app {

int RunSimulation(const SimulationOptions& options, std::ostream& out, std::ostream& err) {
    game::RegisterGameTypes();
    engine::Random::Seed(options.seed);
    engine::World world;
    TraceWriter trace(out);

    engine::ContentLoader loader(world);
    if (!loader.LoadFolder(options.content)) {
        err << "slingdash: content refused:\n" << loader.ErrorReport();
        return 2;
    }
    for (int frame = 0; frame < options.frames; ++frame) {
        world.Step(options.dt);
    }
    out.flush();
    return 0;
}

} // namespace app
