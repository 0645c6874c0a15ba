#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/BalanceWorkers.h"

namespace app {

struct BalanceOptions {
    std::string content = "content";
    int runs = 100; // per level and card policy
    // Level numbers of the set, from 1; empty for every level.
    std::vector<int> levels;
    // "default", "random", a power to favour (as --choose names it, "favour:" before it or not), or
    // "all" for every one of them.
    std::vector<std::string> policies{"default"};
    int jobs = 0; // worker threads; 0 for one per core, at most 8
    std::string out = "balance";
    double timeLimit = 300.0;
};

// `slingdash balance`: plays every chosen level `runs` times per card policy with the bot (seeds 1
// to runs), on parallel worker threads, shows a progress bar on `err`, and writes OUT/report.html
// and OUT/results.csv. Returns 0; 1 when the report cannot be written or a run could not be played
// (each is named on `err`); 2 when the content does not load or an option names what does not
// exist. `play` plays one job (a test may stand in for the game).
int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err,
               const BalancePlay& play = PlayBalanceRun);

} // namespace app
