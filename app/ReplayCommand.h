#pragma once

#include <iosfwd>
#include <string>

namespace app {

struct ReplayOptions {
    std::string file;
    // Content folder to play it on; empty for the one the replay names.
    std::string content;
    // Where to write the replayed trace; empty for nowhere.
    std::string trace;
};

// Plays a replay headless and says whether it ended the same. Returns 0 when it did, 1 when it
// differs (naming the first frame and event), 2 when the replay is refused or unreadable.
int RunReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err);

} // namespace app
