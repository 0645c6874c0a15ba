/*
 * Lists the regular files under a folder, sorts them and feeds each path and its bytes into one
 * hash.
 */
#include "app/ContentDigest.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include "app/Fnv1a.h"

namespace app {

std::string ContentDigest(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            // Relative paths keep the digest the same when the folder is moved.
            files.push_back(it->path().lexically_relative(folder));
        }
    }
    if (ec) {
        return "";
    }
    // Directory order differs between file systems; the digest must not.
    std::sort(files.begin(), files.end());
    Fnv1a hash;
    std::vector<char> buffer(1 << 16);
    for (const std::filesystem::path& file : files) {
        hash.Add(file.generic_string());
        std::ifstream in(folder / file, std::ios::binary);
        // The final short read fails but still delivers bytes, which gcount reports: a file of
        // 70000 bytes arrives as 65536 and then 4464.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
            hash.Add(buffer.data(), static_cast<std::size_t>(in.gcount()));
        }
        if (in.bad()) {
            return "";
        }
    }
    return "fnv1a64:" + hash.Hex();
}

} // namespace app
