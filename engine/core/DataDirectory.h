#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps what it writes between runs (log, saved progress): $XDG_DATA_HOME/slingdash,
// or ~/.local/share/slingdash when that is not set. Empty when neither variable gives an absolute
// path. Nothing is created here.
std::filesystem::path DataDirectory();

} // namespace engine
