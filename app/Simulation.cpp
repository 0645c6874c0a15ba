#include "app/Simulation.h"

#include <memory>
#include <ostream>

#include "engine/core/Trace.h"
#include "engine/input/InputSystem.h"

#include "app/GameSession.h"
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
    TraceWriter trace(out);
    std::unique_ptr<GameSession> session = GameSession::Load(options, err);
    if (!session) {
        return 2;
    }
    if (!options.input.empty() || !options.autopilot.empty()) {
        TraceTouches(session->world().GetService<engine::InputSystem>());
    }
    // A trace that cannot be written is a failed run: stop at once rather than play on unseen.
    for (int frame = 0; frame < options.frames && out; ++frame) {
        session->Step(options.dt);
    }
    out.flush();
    if (!out) {
        err << "slingdash: cannot write the trace to " << options.traceName << "\n";
        return 1;
    }
    return 0;
}

} // namespace app
