#pragma once

#include <filesystem>
#include <string>

namespace app {

// A digest of every regular file under a content folder (their paths inside it and their bytes),
// so that a replay made on other content is recognised. Empty when the folder cannot be read.
std::string ContentDigest(const std::filesystem::path& folder);

} // namespace app
