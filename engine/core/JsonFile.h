#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"

namespace engine {

// Reads authored JSON (content files, touch timelines) so that no file can hang, exhaust or abort
// the process: only regular files up to kMaxBytes are read, and a number no double can hold is a
// fault at its JSON path like any other.
class JsonFile {
public:
    static constexpr std::uintmax_t kMaxBytes = 64u * 1024u * 1024u;
    // A value given outside a file (a --set value) nests arrays and objects at most this deep:
    // copying a parsed value walks it recursively, so a deeper one could exhaust the stack. Object
    // trees in files are held to ObjectBuilder::kMaxDepth levels, far below it.
    static constexpr int kMaxDepth = 512;

    // The file's text; on failure nothing, with one error saying what the path is instead.
    static std::optional<std::string> Read(const std::filesystem::path& path,
                                           std::vector<ContentError>& errors);
    // The document in `text`; `file` names it in messages.
    static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& file,
                                               std::vector<ContentError>& errors);
    // Why `text` nests arrays and objects deeper than kMaxDepth ("nested more than 512 levels
    // deep"), or empty when it does not. Text inside strings does not count.
    static std::string TooDeep(std::string_view text);
    // Read, then Parse.
    static std::optional<nlohmann::json> Load(const std::filesystem::path& path,
                                              std::vector<ContentError>& errors);

    // Why `path` cannot be read as a content file ("is a directory, not a file"); empty when it can.
    static std::string WhyNotReadable(const std::filesystem::path& path);
};

} // namespace engine
