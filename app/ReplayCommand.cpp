/*
 * Plays one replay to its end without a window and turns the outcome into the exit code.
 */
#include "app/ReplayCommand.h"

#include <fstream>
#include <memory>
#include <ostream>

#include "app/ReplayPlayer.h"

namespace app {

int RunReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    std::unique_ptr<ReplayPlayer> player = ReplayPlayer::Open(options.file, options.content, err);
    if (!player) {
        return 2;
    }
    std::ofstream trace;
    if (!options.trace.empty()) {
        // Opened only after the replay has been accepted, because truncating would otherwise empty
        // an older trace for a refused replay.
        trace.open(options.trace, std::ios::binary | std::ios::trunc);
        if (!trace) {
            err << "slingdash: cannot write the trace to " << options.trace << "\n";
            return 1; // a failed write, as everywhere
        }
    }
    if (!player->Start(options.trace.empty() ? nullptr : &trace, err)) {
        return 2;
    }
    while (!player->Done()) {
        player->StepFrame();
    }
    const bool same = player->Finish(out);
    trace.flush();
    if (trace.is_open() && !trace) {
        err << "slingdash: cannot write the trace to " << options.trace << "\n";
        return 1;
    }
    // Finish returns false for a refusal as well, so this test has to come before the verdict.
    if (!player->refusal().empty()) {
        return 2; // an answer no run could have given: not a replay of this game
    }
    return same ? 0 : 1;
}

} // namespace app
