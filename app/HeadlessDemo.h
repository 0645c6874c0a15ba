#pragma once

#include <iosfwd>
#include <string>

#include "app/Simulation.h"

namespace app {

struct HeadlessDemoOptions {
    SimulationOptions run;
    std::string shotsFolder = "screenshots";
    // Pictures taken, evenly spaced over the run; the last one shows its final frame.
    int shots = 4;
};

// What `play` does on a machine with no display: the scripted demo runs headless and a few
// pictures of it are saved, each named on `out`. Pictures need a GL context (the offscreen video
// driver gives one); without it the demo still runs and says so.
int RunHeadlessDemo(const HeadlessDemoOptions& options, std::ostream& out, std::ostream& err);

} // namespace app
