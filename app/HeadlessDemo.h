#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/Simulation.h"

namespace app {

struct HeadlessDemoOptions {
    SimulationOptions run;
    std::string shotsFolder = "screenshots";
    // Frames after which a picture is taken; the run lasts until the last one.
    std::vector<int> shotFrames{90, 420, 900, 1500};
};

// What `play` does on a machine with no display: the scripted demo runs headless and a few
// pictures of it are saved, each named on `out`. Pictures need a GL context (the offscreen video
// driver gives one); without it the demo still runs and says so.
int RunHeadlessDemo(const HeadlessDemoOptions& options, std::ostream& out, std::ostream& err);

} // namespace app
