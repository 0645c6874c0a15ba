#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

// The levels of a loaded world's level set in order (index i is what `--level i` starts on), by
// the title they show, else their object's name. Content without a level set counts its live
// levels instead, as one fixed scene.
std::vector<std::string> LevelSetNames(const engine::World& world);

// The endless levels, outside the set's order: `--level` reaches them at the set's count and on.
std::vector<std::string> EndlessLevelNames(const engine::World& world);

// Whether `--level` can pick the level: the content has a level set.
bool HasLevelSet(const engine::World& world);

} // namespace app
