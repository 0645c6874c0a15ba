#pragma once

#include <string>

namespace engine {

// Why content was refused: the file, the JSON pointer inside it and the reason.
struct ContentError {
    std::string file;
    std::string path;
    std::string reason;

    std::string ToString() const { return file + (path.empty() ? "" : ": " + path) + ": " + reason; }
};

} // namespace engine
