#include "app/Simulation.h"

#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchTimeline.h"
#include "game/GameTypes.h"

#include "app/TraceWriter.h"

namespace app {

namespace {
void TraceTouches(engine::InputSystem& input) {
    input.OnSampled().Add(&input, [&input] {
        for (const engine::Touch& touch : input.touches()) {
            if (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary) {
                continue;
            }
            engine::Trace::Emit("touch", {{"finger", touch.fingerId},
                                          {"phase", engine::ToString(touch.phase)},
                                          {"position", {touch.position.x, touch.position.y}}});
        }
    });
}
} // namespace

int RunSimulation(const SimulationOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<engine::TouchTimeline> timeline;
    if (!options.input.empty()) {
        std::vector<engine::ContentError> errors;
        timeline = engine::TouchTimeline::Load(options.input, errors);
        if (!timeline) {
            err << "slingdash: input timeline refused:\n";
            for (const engine::ContentError& error : errors) {
                err << error.ToString() << '\n';
            }
            return 2;
        }
    }
    game::RegisterGameTypes();
    engine::Random::Seed(options.seed);
    engine::World world;
    TraceWriter trace(out);

    engine::ContentLoader loader(world);
    for (const std::string& text : options.overrides) {
        std::string error;
        auto change = engine::ContentLoader::ParseOverride(text, error);
        if (!change) {
            err << "slingdash: --set refused: " << error << "\n";
            return 2;
        }
        loader.AddOverride(std::move(*change));
    }
    if (!loader.LoadFolder(options.content)) {
        err << "slingdash: content refused:\n" << loader.ErrorReport();
        return 2;
    }
    if (timeline) {
        auto& input = world.GetService<engine::InputSystem>();
        input.SetBackend(std::make_unique<engine::ScriptedInput>(std::move(*timeline)));
        TraceTouches(input);
    }
    for (int frame = 0; frame < options.frames; ++frame) {
        world.Step(options.dt);
    }
    out.flush();
    return 0;
}

} // namespace app
