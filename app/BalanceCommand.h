#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

struct BalanceOptions {
    std::string content = "content";
    int runs = 100; // per level and card policy
    // Level numbers of the set, from 1; empty for every level.
    std::vector<int> levels;
    // "default", "random", "favour:POWER", or "all" for every one of them.
    std::vector<std::string> policies{"default"};
    int jobs = 0; // worker processes; 0 for one per core, at most 8
    std::string out = "balance";
    double timeLimit = 300.0;
};

// `slingdash balance`: plays every chosen level `runs` times per card policy with the bot (seeds 1
// to runs), in parallel worker processes, shows a progress bar on `err`, and writes
// OUT/report.html and OUT/results.csv. Returns 0, 1 when the report cannot be written, 2 when the
// content does not load or an option names what does not exist.
int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err);

} // namespace app
