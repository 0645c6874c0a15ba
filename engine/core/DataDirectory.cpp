#include "engine/core/DataDirectory.h"

#include <cstdlib>

namespace engine {

namespace {
// Relative values are ignored, as the XDG rules ask: they would depend on the working folder.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return std::filesystem::path(value);
}
} // namespace

std::filesystem::path DataDirectory() {
    if (std::filesystem::path data = AbsoluteFromEnvironment("XDG_DATA_HOME"); !data.empty()) {
        return data / "slingdash";
    }
    if (std::filesystem::path home = AbsoluteFromEnvironment("HOME"); !home.empty()) {
        return home / ".local" / "share" / "slingdash";
    }
    return {};
}

} // namespace engine
