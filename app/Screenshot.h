#pragma once

#include <iosfwd>
#include <string>

#include "app/Simulation.h"

namespace app {

struct ScreenshotOptions {
    SimulationOptions run;
    std::string out = "screenshot.png";
    int width = 540;
    int height = 960;
};

// Runs content headless for `run.frames` frames (with its timeline, if any), then renders the last
// frame offscreen and saves it as a PNG. Returns 0 on success, 2 when content or the timeline is
// refused, 1 when no picture could be made or written.
int RunScreenshot(const ScreenshotOptions& options, std::ostream& out, std::ostream& err);

} // namespace app
