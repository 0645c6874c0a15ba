#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

struct CheckOptions {
    std::string content = "content";
    std::vector<std::string> overrides;
    // The bot must win every level with each of these seeds, within the time limit.
    std::vector<std::uint64_t> seeds{1, 2, 3};
    float timeLimit = 300.0f; // [Units: s of game time] [Limit: > 0]
};

// One thing wrong with a level: which level, which object (its path in the scene) and why.
struct LevelProblem {
    std::string level;
    std::string object;
    std::string reason;
};

// Checks every level of a content folder: the content loads without an error or a warning;
// every spawner, placed enemy and pickup stands on the navigation mesh, outside every obstacle and
// in the piece of the mesh the player starts on; the references a level cannot do without are
// set; and the bot wins under each seed within the time limit. A level set is played as whole runs,
// one per seed, the build carried from level to level and a lost level tried again up to 3 times.
std::vector<LevelProblem> CheckLevels(const CheckOptions& options);

// `slingdash check`: one line per problem on `out` ("LEVEL: OBJECT: REASON"), then a summary.
// Returns 0 when nothing was found, 1 when something was.
int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream& err);

} // namespace app
